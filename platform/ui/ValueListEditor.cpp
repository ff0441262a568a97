/*
 * Shows rows of key/value pairs in a two-column table and lets the user type a value or pick it
 * from a drop-down list. ValueListModel holds the rows. ValueListDelegate paints each cell and
 * creates a QLineEdit or QComboBox as its editor. The view adds current-cell placement, dragging
 * the key column's width and reporting changes. A user's edit reaches the model through the
 * delegate's setModelData; setData then calls back into the view, which sets m_modified and emits
 * stringsChanged. The view emits valueCommitted, and clears m_modified, when Enter submits, the
 * current cell moves or the focus leaves the editor. Changes made by the program only emit
 * stringsChanged.
 */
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

// Extra data roles through which the delegate and the view read a row's flags and choices from the
// model. They start above Qt::UserRole so they never meet Qt's own roles.
enum RowRole { ReadOnlyRole = Qt::UserRole + 1, PickListRole, ChoicesRole };

// Text colour of a read-only value that is not a pick list.
const QColor Silver(192, 192, 192);
// Background of the current row's key cell while the keyboard is in the editor.
const QColor FocusKeyBlue(49, 106, 197);

// How close to the key column's right edge a press starts a resize.
constexpr int ResizeGrip = 3;

} // namespace

// A flat table with exactly two columns: column 0 shows the key or caption, column 1 the value.
// The rows live in one QList, and the row number is the index into it.
class ValueListModel final : public QAbstractTableModel
{
public:
    struct Row
    {
        QString key;
        // Tested with isNull, not isEmpty: an empty but non-null caption makes the key cell show
        // nothing.
        QString caption;  // shown in place of the key when not null
        QString value;
        bool readOnly = false;
        bool pickList = false;
        QStringList choices;
    };

    explicit ValueListModel(QObject *parent) : QAbstractTableModel(parent) {}

    // Called when the user's edit changed a value.
    std::function<void()> onUserEdit;
    // Maps a stored value to its display text. It is used for column 1's display and tooltip only,
    // and only on pick-list or read-only rows. EditRole always gives the stored value, so editors
    // start from it.
    std::function<QString(const QString &)> shown;

    // A valid parent has no children, as a flat model requires.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // An index past the last row gives an empty QVariant rather than reading outside the list.
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        const Row &r = m_rows.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            // Example: key "mode", caption "Modus", value "fast", a pick list, and shown maps
            // "fast" to "schnell". DisplayRole gives "schnell" in column 1 and "Modus" in column
            // 0, while EditRole gives "fast". Key cells and typed rows fall through to the
            // EditRole answer.
            if (index.column() == 1 && shown && (r.pickList || r.readOnly))
                return shown(r.value);
            [[fallthrough]];
        case Qt::EditRole:
            if (index.column() == 0)
                return r.caption.isNull() ? r.key : r.caption;
            return r.value;
        case ReadOnlyRole:
            return r.readOnly;
        case PickListRole:
            return r.pickList;
        case ChoicesRole:
            return r.choices;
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
        if (index.column() == 1 && (!r.readOnly || r.pickList))
            f |= Qt::ItemIsEditable;
        return f;
    }

    // Only the delegate comes through here: every call is the user's edit.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || index.column() != 1 || role != Qt::EditRole)
            return false;
        const QString text = value.toString();
        // An unchanged value returns true without any signal. Committing an untouched editor
        // therefore neither marks the editor modified nor emits stringsChanged.
        if (m_rows.at(index.row()).value == text)
            return true;
        // The stored value and its repaint come first, so the view's handler already reads the new
        // value.
        setValue(index.row(), text);
        if (onUserEdit)
            onUserEdit();
        return true;
    }

    // Read-only access for the view's lookups by key and row.
    const QList<Row> &rows() const { return m_rows; }

    void clear()
    {
        // A reset rather than a removal. The view is left with no current cell, which is why
        // clearRows saves the column first.
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }

    // Returns the new row's number, which is the old row count; on an empty model that is 0.
    int append(const QString &key, const QString &value)
    {
        const int row = int(m_rows.size());
        beginInsertRows({}, row, row);
        Row r;
        r.key = key;
        r.value = value;
        m_rows.append(r);
        endInsertRows();
        return row;
    }

    // These setters do not check the row; the view's public methods check the range before calling
    // them.
    void setValue(int row, const QString &value)
    {
        m_rows[row].value = value;
        const QModelIndex i = index(row, 1);
        emit dataChanged(i, i);
    }

    void setCaption(int row, const QString &caption)
    {
        m_rows[row].caption = caption;
        const QModelIndex i = index(row, 0);
        emit dataChanged(i, i);
    }

    void setReadOnly(int row, bool readOnly)
    {
        m_rows[row].readOnly = readOnly;
        // Both cells of the row are repainted, because the flag changes the value's colour and
        // whether it can be edited.
        emit dataChanged(index(row, 0), index(row, 1));
    }

    void setPickList(int row, const QStringList &choices)
    {
        // Turns the row into a pick list for good and replaces its whole list of choices.
        m_rows[row].pickList = true;
        m_rows[row].choices = choices;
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
    // The view is kept to read its current cell and whether it holds the keyboard focus.
    explicit ValueListDelegate(ValueListEditor *view) : QStyledItemDelegate(view), m_view(view) {}

    // Decides colours in order: first the plain grid look, then the greyed read-only value, then
    // the override for the current value cell, then the key-cell marker. Example: on the current
    // row with the focus inside the editor, the key cell gets FocusKeyBlue while the value cell
    // keeps the base background with black text.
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
        // Black for every text except greyed read-only text, which stays grey even in the current
        // cell.
        const QColor plain = text == Silver ? Silver : QColor(Qt::black);

        // The current value cell never shows the selection colour.
        if (isCurrentCell && index.column() != 0) {
            text = plain;
            background = pal.color(QPalette::Base);
        }
        // The current row's key marks which editor has the keyboard.
        if (index.column() == 0 && isCurrentRow) {
            if (m_view->hasEditorFocus()) {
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
        // The text is inset two pixels, top-aligned and on one line; the clip keeps a long value
        // inside its cell.
        painter->drawText(option.rect.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // Needed because commitData and closeEditor must be emitted from the lambda, and this
        // method is const.
        auto *self = const_cast<ValueListDelegate *>(this);
        if (index.data(PickListRole).toBool()) {
            auto *combo = new QComboBox(parent);
            combo->setFrame(false);
            // Only a row that is not read-only lets the user type a value outside the choices.
            combo->setEditable(!index.data(ReadOnlyRole).toBool());
            // Each choice shows in the user's language and stands for its stored text.
            for (const QString &choice : index.data(ChoicesRole).toStringList())
                combo->addItem(m_view->shownText(choice), choice);
            combo->setToolTip(combo->currentText());
            QObject::connect(combo, &QComboBox::currentTextChanged, combo, &QWidget::setToolTip);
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

    // The current item is looked up by its stored data, exactly and case-sensitively. A value not
    // among the choices becomes typed text in an editable list. A fixed list gets index -1
    // instead. Example: choices "a" and "b" with value "c": the editable list shows "c", the fixed
    // list shows no item.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString value = index.data(Qt::EditRole).toString();
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            const int i = combo->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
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
            QString text = combo->currentText();
            // When the shown text is the current item's own text, its stored data is written.
            // Typed text is written as is. Example: shown maps "fast" to "schnell"; picking
            // "schnell" stores "fast", while typing "slow" stores "slow".
            if (combo->currentIndex() >= 0 && combo->itemText(combo->currentIndex()) == text)
                text = combo->currentData().toString();
            model->setData(index, text, Qt::EditRole);
            return;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            model->setData(index, edit->text(), Qt::EditRole);
    }

private:
    ValueListEditor *m_view;
};

} // namespace

// The model is a child of the view, so the view owns it.
ValueListEditor::ValueListEditor(QWidget *parent)
    : QTableView(parent), m_model(new ValueListModel(this))
{
    setModel(m_model);
    setItemDelegate(new ValueListDelegate(this));
    // Every accepted user edit reaches the view through this callback.
    m_model->onUserEdit = [this] { userEdited(); };

    setFrameShape(QFrame::NoFrame);
    setShowGrid(true);
    // Selection is off; only the current cell marks the position, and the delegate paints it.
    setSelectionMode(QAbstractItemView::NoSelection);
    // Tab moves the focus out of the editor rather than from cell to cell.
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    setMouseTracking(true);

    horizontalHeader()->hide();
    // A minimum of zero lets the key column be dragged down to no width.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    // Rows have a fixed height of RowPitch and cannot be resized by the user.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowPitch);

    // The key column starts at 95 pixels; the value column is fitted to what is left.
    setColumnWidth(0, 95);
    fitValueColumn();

    // Listens application-wide, since the focus can move to a typing field or a drop-down window
    // that are not the view itself.
    connect(qApp, &QApplication::focusChanged, this, &ValueListEditor::focusMoved);
}

ValueListEditor::~ValueListEditor() = default;

void ValueListEditor::clearRows()
{
    // The reset below clears the current index. The column is saved first so that
    // placeCurrentAfterLoad puts the next current cell back in it.
    if (currentIndex().isValid())
        m_currentColumn = currentIndex().column();
    const bool hadRows = rowCount() > 0;
    m_model->clear();
    // Clearing an editor that was already empty emits nothing.
    if (hadRows)
        emit stringsChanged();
}

int ValueListEditor::appendRow(const QString &key, const QString &value)
{
    const int row = m_model->append(key, value);
    // Only the first append after a clear places the current cell; later appends leave it where it
    // is.
    placeCurrentAfterLoad();
    emit stringsChanged();
    return row;
}

int ValueListEditor::rowCount() const
{
    return m_model->rowCount();
}

int ValueListEditor::findRow(const QString &key) const
{
    // A linear scan that lowercases each key on every call through asciiLower.
    const QString wanted = asciiLower(key);
    const auto &rows = m_model->rows();
    for (int i = 0; i < rows.size(); ++i) {
        if (asciiLower(rows.at(i).key) == wanted)
            return i;
    }
    return -1;
}

QString ValueListEditor::keyAt(int row) const
{
    // An out-of-range row, such as -1 when there is no current cell, gives a null string.
    return row >= 0 && row < rowCount() ? m_model->rows().at(row).key : QString();
}

void ValueListEditor::setRowCaption(int row, const QString &caption)
{
    if (row >= 0 && row < rowCount())
        m_model->setCaption(row, caption);
}

QString ValueListEditor::captionAt(int row) const
{
    // Reads through the model's display data, so it returns the caption or the key. An invalid row
    // gives an empty string.
    return m_model->index(row, 0).data().toString();
}

void ValueListEditor::setShownText(std::function<QString(const QString &)> shown)
{
    m_model->shown = std::move(shown);
    // Shown texts change, so the cells are repainted; a drop-down list already open keeps the
    // items it was built with.
    viewport()->update();
}

QString ValueListEditor::shownText(const QString &stored) const
{
    return m_model->shown ? m_model->shown(stored) : stored;
}

QString ValueListEditor::valueAt(int row) const
{
    return row >= 0 && row < rowCount() ? m_model->rows().at(row).value : QString();
}

void ValueListEditor::setValueAt(int row, const QString &value)
{
    if (row < 0 || row >= rowCount())
        return;
    // A change by the program: it emits stringsChanged even when the value is equal, but never
    // sets m_modified, so valueCommitted does not follow.
    m_model->setValue(row, value);
    emit stringsChanged();
}

QString ValueListEditor::value(const QString &key) const
{
    return valueAt(findRow(key));
}

void ValueListEditor::setValue(const QString &key, const QString &value)
{
    // Example: setValue("Mode", "x") updates an existing row keyed "mode". Without such a row, it
    // appends a row keyed "Mode", keeping the given case.
    const int row = findRow(key);
    if (row < 0)
        appendRow(key, value);
    else
        setValueAt(row, value);
}

void ValueListEditor::setRowReadOnly(int row, bool readOnly)
{
    if (row >= 0 && row < rowCount())
        m_model->setReadOnly(row, readOnly);
}

void ValueListEditor::setRowPickList(int row, const QStringList &choices)
{
    if (row >= 0 && row < rowCount())
        m_model->setPickList(row, choices);
}

bool ValueListEditor::isRowReadOnly(int row) const
{
    return row >= 0 && row < rowCount() && m_model->rows().at(row).readOnly;
}

bool ValueListEditor::isRowPickList(int row) const
{
    return row >= 0 && row < rowCount() && m_model->rows().at(row).pickList;
}

QStringList ValueListEditor::rowChoices(int row) const
{
    return row >= 0 && row < rowCount() ? m_model->rows().at(row).choices : QStringList();
}

int ValueListEditor::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

QString ValueListEditor::currentKey() const
{
    return keyAt(currentRow());
}

void ValueListEditor::setCurrentRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // The column last current is kept, so moving between rows stays in the key or value column.
    // NoUpdate leaves the selection untouched.
    selectionModel()->setCurrentIndex(m_model->index(row, m_currentColumn), QItemSelectionModel::NoUpdate);
}

int ValueListEditor::keyColumnWidth() const
{
    return columnWidth(0);
}

void ValueListEditor::setKeyColumnWidth(int width)
{
    // A negative width is clamped to 0, and the value column is refitted to take the rest.
    setColumnWidth(0, qMax(0, width));
    fitValueColumn();
}

bool ValueListEditor::hasEditorFocus() const
{
    return holds(QApplication::focusWidget());
}

// Follows parents across windows too: an open drop-down list is a window of
// its own, and the editor still has the keyboard while it shows.
bool ValueListEditor::holds(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

void ValueListEditor::endEditing()
{
    // Called during the mousePressed signal, this marks the press so that mousePressEvent drops
    // it.
    if (m_inMousePressed)
        m_pressCancelled = true;
    if (state() != QAbstractItemView::EditingState)
        return;
    // Closing with RevertModelCache writes nothing to the model. The hint is not SubmitModelCache,
    // so closeEditor below emits no valueCommitted.
    if (QWidget *editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

// Double-clicks, F2 and clicks still open a read-only pick list; only a typed key is refused, so
// it cannot land in the list as a choice.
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
    // Only a move away from an existing cell emits; the first current cell set after a load has no
    // previous cell.
    if (m_modified && previous.isValid()) {
        m_modified = false;
        emit valueCommitted();
    }
}

void ValueListEditor::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The Enter key closes a typing field with SubmitModelCache. A drop-down choice closes without
    // that hint, so its valueCommitted comes only when the cell moves or the focus leaves.
    QTableView::closeEditor(editor, hint);
    // Enter takes the typed text while the current cell stays: the value is
    // as final as when the user moves on, and a refusal is due at once.
    if (hint == QAbstractItemDelegate::SubmitModelCache && m_modified) {
        m_modified = false;
        emit valueCommitted();
    }
}

void ValueListEditor::mousePressEvent(QMouseEvent *event)
{
    // The flag is raised only while the signal's handlers run, so endEditing can tell it is being
    // called from inside this press.
    m_inMousePressed = true;
    emit mousePressed();
    m_inMousePressed = false;
    if (m_pressCancelled) {
        m_pressCancelled = false;
        event->accept();
        return;
    }

    const int x = qRound(event->position().x());
    // The resize grip comes before any cell handling, so a press near the edge never moves the
    // current cell.
    if (event->button() == Qt::LeftButton && nearKeyColumnEdge(x)) {
        m_resizingKeys = true;
        m_resizeStartX = x;
        m_resizeStartWidth = columnWidth(0);
        event->accept();
        return;
    }

    // The base moves the current cell, which commits an open typing field before a new one opens.
    QTableView::mousePressEvent(event);

    // A click on a value opens its typing field or drop-down list at once.
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a left click on an editable value cell opens an editor here. If an editor is already
    // open, the press stays as the base handled it.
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
        // Example: a drag that starts at x=95 over a width of 95 and moves to x=140 gives a width
        // of 140.
        setKeyColumnWidth(m_resizeStartWidth + x - m_resizeStartX);
        event->accept();
        return;
    }
    // Mouse tracking, set in the constructor, makes this run without a button held, so the cursor
    // shows the grip.
    viewport()->setCursor(nearKeyColumnEdge(x) ? Qt::SplitHCursor : Qt::ArrowCursor);
    QTableView::mouseMoveEvent(event);
}

void ValueListEditor::mouseReleaseEvent(QMouseEvent *event)
{
    // The base never saw the press that started the drag, so it does not get the release either.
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
    fitValueColumn();
}

void ValueListEditor::userEdited()
{
    m_modified = true;
    emit stringsChanged();
}

void ValueListEditor::fitValueColumn()
{
    // Example: a viewport 300 pixels wide with a 95-pixel key column gives a value column of 203.
    // The width never goes below 0.
    setColumnWidth(1, qMax(0, viewport()->width() - columnWidth(0) - 2));
}

// A reload keeps the current cell on the first row, in the column it was in.
void ValueListEditor::placeCurrentAfterLoad()
{
    // Acts only when there is no current cell, which happens after construction or clearRows.
    if (!currentIndex().isValid() && rowCount() > 0)
        selectionModel()->setCurrentIndex(m_model->index(0, m_currentColumn), QItemSelectionModel::NoUpdate);
}

bool ValueListEditor::nearKeyColumnEdge(int x) const
{
    // Example: with a 95-pixel key column, x from 92 to 98 grabs the edge. An empty editor has no
    // grip.
    return rowCount() > 0 && qAbs(x - columnWidth(0)) <= ResizeGrip;
}

void ValueListEditor::focusMoved(QWidget *old, QWidget *now)
{
    const bool wasIn = holds(old);
    const bool isIn = holds(now);
    // Moves inside the editor, such as from the view to its typing field or drop-down list, are
    // ignored.
    if (wasIn == isIn)
        return;
    viewport()->update();
    if (wasIn && m_modified) {
        m_modified = false;
        // Leaving the editor with an uncommitted user edit reports it once and clears the mark.
        emit valueCommitted();
    }
}
