#include "platform/ui/ValueListEditor.h"

#include "platform/PathText.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <functional>

namespace {

enum RowRole { ReadOnlyRole = Qt::UserRole + 1, PickListRole, ChoicesRole };

const QColor Silver(192, 192, 192);
const QColor FocusKeyBlue(49, 106, 197);

// How close to the key column's right edge a press starts a resize.
constexpr int ResizeGrip = 3;

} // namespace

class ValueListModel final : public QAbstractTableModel
{
public:
    struct Row
    {
        QString Key;
        QString Caption;  // shown in place of the key when not null
        QString Value;
        bool ReadOnly = false;
        bool PickList = false;
        QStringList Choices;
    };

    explicit ValueListModel(QObject *parent) : QAbstractTableModel(parent) {}

    // Called when the user's edit changed a value.
    std::function<void()> OnUserEdit;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        const Row &r = m_rows.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (index.column() == 0)
                return r.Caption.isNull() ? r.Key : r.Caption;
            return r.Value;
        case ReadOnlyRole:
            return r.ReadOnly;
        case PickListRole:
            return r.PickList;
        case ChoicesRole:
            return r.Choices;
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const Row &r = m_rows.at(index.row());
        // The read-only flag stops typing only; a drop-down choice is still taken.
        if (index.column() == 1 && (!r.ReadOnly || r.PickList))
            f |= Qt::ItemIsEditable;
        return f;
    }

    // Only the delegate comes through here: every call is the user's edit.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || index.column() != 1 || role != Qt::EditRole)
            return false;
        const QString text = value.toString();
        if (m_rows.at(index.row()).Value == text)
            return true;
        SetValue(index.row(), text);
        if (OnUserEdit)
            OnUserEdit();
        return true;
    }

    const QList<Row> &Rows() const { return m_rows; }

    void Clear()
    {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }

    int Append(const QString &key, const QString &value)
    {
        const int row = int(m_rows.size());
        beginInsertRows({}, row, row);
        Row r;
        r.Key = key;
        r.Value = value;
        m_rows.append(r);
        endInsertRows();
        return row;
    }

    void SetValue(int row, const QString &value)
    {
        m_rows[row].Value = value;
        const QModelIndex i = index(row, 1);
        emit dataChanged(i, i);
    }

    void SetCaption(int row, const QString &caption)
    {
        m_rows[row].Caption = caption;
        const QModelIndex i = index(row, 0);
        emit dataChanged(i, i);
    }

    void SetReadOnly(int row, bool readOnly)
    {
        m_rows[row].ReadOnly = readOnly;
        emit dataChanged(index(row, 0), index(row, 1));
    }

    void SetPickList(int row, const QStringList &choices)
    {
        m_rows[row].PickList = true;
        m_rows[row].Choices = choices;
        emit dataChanged(index(row, 0), index(row, 1));
    }

private:
    QList<Row> m_rows;
};

namespace {

// Draws the cells and opens the typing field or the drop-down list.
class ValueListDelegate final : public QStyledItemDelegate
{
public:
    explicit ValueListDelegate(ValueListEditor *view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QPalette &pal = option.palette;
        const QModelIndex current = m_view->currentIndex();
        const bool isCurrentCell = current.isValid() && current.row() == index.row()
                                   && current.column() == index.column();
        const bool isCurrentRow = current.isValid() && current.row() == index.row();

        // The look a plain grid gives the cell: the current cell highlighted.
        QColor background = isCurrentCell ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base);
        QColor text = isCurrentCell ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);

        if (index.column() == 1 && index.data(ReadOnlyRole).toBool() && !index.data(PickListRole).toBool())
            text = Silver;
        const QColor plain = text == Silver ? Silver : QColor(Qt::black);

        // The current value cell never shows the selection colour.
        if (isCurrentCell && index.column() != 0) {
            text = plain;
            background = pal.color(QPalette::Base);
        }
        // The current row's key marks which editor has the keyboard.
        if (index.column() == 0 && isCurrentRow) {
            if (m_view->HasEditorFocus()) {
                background = FocusKeyBlue;
            } else {
                text = plain;
                background = pal.color(QPalette::Base);
            }
        }

        painter->save();
        painter->fillRect(option.rect, background);
        painter->setPen(text);
        painter->setFont(option.font);
        painter->setClipRect(option.rect);
        painter->drawText(option.rect.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *self = const_cast<ValueListDelegate *>(this);
        if (index.data(PickListRole).toBool()) {
            auto *combo = new QComboBox(parent);
            combo->setFrame(false);
            combo->setEditable(!index.data(ReadOnlyRole).toBool());
            combo->addItems(index.data(ChoicesRole).toStringList());
            // A choice is taken the moment it is made, as a drop-down list does.
            QObject::connect(combo, &QComboBox::activated, self, [self, combo] {
                combo->setProperty("kelvaneChosen", true);
                emit self->commitData(combo);
                emit self->closeEditor(combo);
            });
            return combo;
        }
        auto *edit = new QLineEdit(parent);
        edit->setFrame(false);
        return edit;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString value = index.data(Qt::EditRole).toString();
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            const int i = combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i < 0 && combo->isEditable())
                combo->setEditText(value);
            else
                combo->setCurrentIndex(i);
            return;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->setText(value);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // Leaving a drop-down list without choosing changes nothing: its
            // shown text may be a value that is none of its choices.
            if (!combo->isEditable() && !combo->property("kelvaneChosen").toBool())
                return;
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            model->setData(index, edit->text(), Qt::EditRole);
    }

private:
    ValueListEditor *m_view;
};

} // namespace

ValueListEditor::ValueListEditor(QWidget *parent)
    : QTableView(parent), m_model(new ValueListModel(this))
{
    setModel(m_model);
    setItemDelegate(new ValueListDelegate(this));
    m_model->OnUserEdit = [this] { UserEdited(); };

    setFrameShape(QFrame::NoFrame);
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    setMouseTracking(true);

    horizontalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowPitch);

    setColumnWidth(0, 95);
    FitValueColumn();

    connect(qApp, &QApplication::focusChanged, this, &ValueListEditor::FocusMoved);
}

ValueListEditor::~ValueListEditor() = default;

void ValueListEditor::ClearRows()
{
    if (currentIndex().isValid())
        m_currentColumn = currentIndex().column();
    const bool hadRows = RowCount() > 0;
    m_model->Clear();
    if (hadRows)
        emit stringsChanged();
}

int ValueListEditor::AppendRow(const QString &key, const QString &value)
{
    const int row = m_model->Append(key, value);
    PlaceCurrentAfterLoad();
    emit stringsChanged();
    return row;
}

int ValueListEditor::RowCount() const
{
    return m_model->rowCount();
}

int ValueListEditor::FindRow(const QString &key) const
{
    const QString wanted = asciiLower(key);
    const auto &rows = m_model->Rows();
    for (int i = 0; i < rows.size(); ++i) {
        if (asciiLower(rows.at(i).Key) == wanted)
            return i;
    }
    return -1;
}

QString ValueListEditor::KeyAt(int row) const
{
    return row >= 0 && row < RowCount() ? m_model->Rows().at(row).Key : QString();
}

void ValueListEditor::SetRowCaption(int row, const QString &caption)
{
    if (row >= 0 && row < RowCount())
        m_model->SetCaption(row, caption);
}

QString ValueListEditor::CaptionAt(int row) const
{
    return m_model->index(row, 0).data().toString();
}

QString ValueListEditor::ValueAt(int row) const
{
    return row >= 0 && row < RowCount() ? m_model->Rows().at(row).Value : QString();
}

void ValueListEditor::SetValueAt(int row, const QString &value)
{
    if (row < 0 || row >= RowCount())
        return;
    m_model->SetValue(row, value);
    emit stringsChanged();
}

QString ValueListEditor::Value(const QString &key) const
{
    return ValueAt(FindRow(key));
}

void ValueListEditor::SetValue(const QString &key, const QString &value)
{
    const int row = FindRow(key);
    if (row < 0)
        AppendRow(key, value);
    else
        SetValueAt(row, value);
}

void ValueListEditor::SetRowReadOnly(int row, bool readOnly)
{
    if (row >= 0 && row < RowCount())
        m_model->SetReadOnly(row, readOnly);
}

void ValueListEditor::SetRowPickList(int row, const QStringList &choices)
{
    if (row >= 0 && row < RowCount())
        m_model->SetPickList(row, choices);
}

bool ValueListEditor::IsRowReadOnly(int row) const
{
    return row >= 0 && row < RowCount() && m_model->Rows().at(row).ReadOnly;
}

bool ValueListEditor::IsRowPickList(int row) const
{
    return row >= 0 && row < RowCount() && m_model->Rows().at(row).PickList;
}

QStringList ValueListEditor::RowChoices(int row) const
{
    return row >= 0 && row < RowCount() ? m_model->Rows().at(row).Choices : QStringList();
}

int ValueListEditor::CurrentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

QString ValueListEditor::CurrentKey() const
{
    return KeyAt(CurrentRow());
}

void ValueListEditor::SetCurrentRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    selectionModel()->setCurrentIndex(m_model->index(row, m_currentColumn), QItemSelectionModel::NoUpdate);
}

int ValueListEditor::KeyColumnWidth() const
{
    return columnWidth(0);
}

void ValueListEditor::SetKeyColumnWidth(int width)
{
    setColumnWidth(0, qMax(0, width));
    FitValueColumn();
}

bool ValueListEditor::HasEditorFocus() const
{
    return Holds(QApplication::focusWidget());
}

// Follows parents across windows too: an open drop-down list is a window of
// its own, and the editor still has the keyboard while it shows.
bool ValueListEditor::Holds(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

void ValueListEditor::EndEditing()
{
    if (m_inMousePressed)
        m_pressCancelled = true;
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

bool ValueListEditor::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Typing into a drop-down list would turn into a choice; only picking chooses.
    if (trigger == QAbstractItemView::AnyKeyPressed && index.data(PickListRole).toBool()
        && index.data(ReadOnlyRole).toBool())
        return false;
    return QTableView::edit(index, trigger, event);
}

void ValueListEditor::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The base commits an open typing field first, so a change made there counts below.
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        m_currentColumn = current.column();
    // The key cell of the old and the new current row change their look.
    viewport()->update();
    if (m_modified && previous.isValid()) {
        m_modified = false;
        emit validate();
    }
}

void ValueListEditor::mousePressEvent(QMouseEvent *event)
{
    m_inMousePressed = true;
    emit mousePressed();
    m_inMousePressed = false;
    if (m_pressCancelled) {
        m_pressCancelled = false;
        event->accept();
        return;
    }

    const int x = qRound(event->position().x());
    if (event->button() == Qt::LeftButton && NearKeyColumnEdge(x)) {
        m_resizingKeys = true;
        m_resizeStartX = x;
        m_resizeStartWidth = columnWidth(0);
        event->accept();
        return;
    }

    QTableView::mousePressEvent(event);

    // A click on a value opens its typing field or drop-down list at once.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid() || index.column() != 1
        || !(index.flags() & Qt::ItemIsEditable) || state() == QAbstractItemView::EditingState)
        return;
    // The press itself is not passed on: the list is opened here, once.
    if (!QTableView::edit(index, QAbstractItemView::AllEditTriggers, nullptr))
        return;
    if (auto *combo = qobject_cast<QComboBox *>(indexWidget(index)))
        combo->showPopup();
}

void ValueListEditor::mouseMoveEvent(QMouseEvent *event)
{
    const int x = qRound(event->position().x());
    if (m_resizingKeys) {
        SetKeyColumnWidth(m_resizeStartWidth + x - m_resizeStartX);
        event->accept();
        return;
    }
    viewport()->setCursor(NearKeyColumnEdge(x) ? Qt::SplitHCursor : Qt::ArrowCursor);
    QTableView::mouseMoveEvent(event);
}

void ValueListEditor::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_resizingKeys) {
        m_resizingKeys = false;
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void ValueListEditor::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    FitValueColumn();
}

void ValueListEditor::UserEdited()
{
    m_modified = true;
    emit stringsChanged();
}

void ValueListEditor::FitValueColumn()
{
    setColumnWidth(1, qMax(0, viewport()->width() - columnWidth(0) - 2));
}

// A reload keeps the current cell on the first row, in the column it was in.
void ValueListEditor::PlaceCurrentAfterLoad()
{
    if (!currentIndex().isValid() && RowCount() > 0)
        selectionModel()->setCurrentIndex(m_model->index(0, m_currentColumn), QItemSelectionModel::NoUpdate);
}

bool ValueListEditor::NearKeyColumnEdge(int x) const
{
    return RowCount() > 0 && qAbs(x - columnWidth(0)) <= ResizeGrip;
}

void ValueListEditor::FocusMoved(QWidget *old, QWidget *now)
{
    const bool wasIn = Holds(old);
    const bool isIn = Holds(now);
    if (wasIn == isIn)
        return;
    viewport()->update();
    if (wasIn && m_modified) {
        m_modified = false;
        emit validate();
    }
}
