#include "profiles/ui/ProfileEditors.h"

#include "platform/PathText.h"
#include "platform/ui/ValueListEditor.h"
#include "profiles/ui/FoldHeader.h"

#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QStringList Keys(std::initializer_list<const char *> keys)
{
    QStringList list;
    for (const char *k : keys)
        list.append(QString::fromLatin1(k));
    return list;
}

// An editor without rows still shows one empty row.
int ShownRows(const ValueListEditor *vle)
{
    return qMax(1, vle->RowCount());
}

void FillEditor(ValueListEditor *vle, const QList<EditorRow> &rows)
{
    vle->ClearRows();
    for (const EditorRow &r : rows) {
        const int row = vle->AppendRow(r.Key);
        vle->SetRowReadOnly(row, r.ReadOnly);
        if (r.PickList)
            vle->SetRowPickList(row, r.Choices);
        vle->SetValueAt(row, r.Value);
    }
}

} // namespace

ProfileEditors::ProfileEditors(Kind kind, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_scrollBox(new QScrollArea(this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scrollBox);

    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    m_scrollBox->setWidgetResizable(true);
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette pal = content->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    content->setPalette(pal);
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    m_scrollBox->setWidget(content);

    const bool onMain = kind == Kind::MainWindow;
    const int keyWidth = onMain ? 95 : 160;
    if (onMain)
        m_output = AddSection(QStringLiteral("Output"), Keys({"New Filename", "Start Time", "End Time"}), keyWidth);
    m_video = AddSection(QStringLiteral("Video"),
                         Keys({"Video Codec", "Video Size", "Bit Rate", "Frame Rate", "Aspect", "Disable Video"}),
                         keyWidth);
    m_audio = AddSection(QStringLiteral("Audio"),
                         Keys({"Audio Codec", "Audio Bitrate", "Sample Rate", "Channels", "Volume", "Disable Audio"}),
                         keyWidth);
    m_advanced = AddSection(QStringLiteral("Advanced"), Keys({"Bit Exact Algorithms", "Deinterlace"}), keyWidth);
    stack->addStretch();

    if (onMain) {
        connect(m_output.Bar, &FoldHeader::foldClicked, this, &ProfileEditors::btnOutputClick);
        connect(m_output.Bar, &FoldHeader::doubleClicked, this, &ProfileEditors::btnOutputClick);
    }
    connect(m_video.Bar, &FoldHeader::foldClicked, this, &ProfileEditors::btnVideoClick);
    connect(m_audio.Bar, &FoldHeader::foldClicked, this, &ProfileEditors::btnAudioClick);
    connect(m_advanced.Bar, &FoldHeader::foldClicked, this, &ProfileEditors::btnAdvancedClick);
    if (onMain) {
        connect(m_video.Bar, &FoldHeader::doubleClicked, this, &ProfileEditors::btnVideoClick);
        connect(m_audio.Bar, &FoldHeader::doubleClicked, this, &ProfileEditors::btnAudioClick);
        connect(m_advanced.Bar, &FoldHeader::doubleClicked, this, &ProfileEditors::btnAdvancedClick);
    }

    // The output editor's press is the main window's to handle: it first
    // checks that a task is loaded.
    for (ValueListEditor *vle : {vleVideo(), vleAudio(), vleAdvanced()})
        connect(vle, &ValueListEditor::mousePressed, this, &ProfileEditors::RepaintEditors);
    for (int editor : {VideoEditor, AudioEditor, AdvancedEditor})
        WatchRows(editor);
}

// Keys change only when rows are added, removed or reordered; a new value
// leaves the index as it is.
void ProfileEditors::WatchRows(int editor)
{
    const QAbstractItemModel *model = Editor(editor)->model();
    const auto stale = [this, editor] { m_rowOfKeyValid[editor] = false; };
    connect(model, &QAbstractItemModel::modelReset, this, stale);
    connect(model, &QAbstractItemModel::rowsInserted, this, stale);
    connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(model, &QAbstractItemModel::rowsMoved, this, stale);
    connect(model, &QAbstractItemModel::layoutChanged, this, stale);
}

QString ProfileEditors::ShownValue(int editor, const QString &key) const
{
    const ValueListEditor *vle = Editor(editor);
    if (!vle)
        return QString();
    QHash<QString, int> &rows = m_rowOfKey[editor];
    if (!m_rowOfKeyValid[editor]) {
        rows.clear();
        for (int row = vle->RowCount() - 1; row >= 0; --row)
            rows.insert(AsciiLower(vle->KeyAt(row)), row);  // the first row of a key wins
        m_rowOfKeyValid[editor] = true;
    }
    return vle->ValueAt(rows.value(AsciiLower(key), -1));
}

ProfileEditors::Section ProfileEditors::AddSection(const QString &caption, const QStringList &keys, int keyWidth)
{
    auto *stack = static_cast<QVBoxLayout *>(m_scrollBox->widget()->layout());
    Section s;
    s.Bar = new FoldHeader(caption, m_scrollBox->widget());
    s.Bar->setObjectName(QStringLiteral("pan") + caption);
    s.Bar->FoldButton()->setObjectName(QStringLiteral("btn") + caption);
    s.Editor = new ValueListEditor(m_scrollBox->widget());
    s.Editor->setObjectName(QStringLiteral("vle") + caption);
    s.Editor->setAccessibleName(caption);
    s.Editor->SetKeyColumnWidth(keyWidth);
    for (const QString &key : keys)
        s.Editor->AppendRow(key);
    s.Editor->setFixedHeight(ValueListEditor::RowPitch * ShownRows(s.Editor));
    stack->addWidget(s.Bar);
    stack->addWidget(s.Editor);
    return s;
}

ValueListEditor *ProfileEditors::vleOutput() const { return m_output.Editor; }
ValueListEditor *ProfileEditors::vleVideo() const { return m_video.Editor; }
ValueListEditor *ProfileEditors::vleAudio() const { return m_audio.Editor; }
ValueListEditor *ProfileEditors::vleAdvanced() const { return m_advanced.Editor; }

ValueListEditor *ProfileEditors::Editor(int index) const
{
    switch (index) {
    case VideoEditor:
        return m_video.Editor;
    case AudioEditor:
        return m_audio.Editor;
    case AdvancedEditor:
        return m_advanced.Editor;
    default:
        return nullptr;
    }
}

FoldHeader *ProfileEditors::panOutput() const { return m_output.Bar; }
FoldHeader *ProfileEditors::panVideo() const { return m_video.Bar; }
FoldHeader *ProfileEditors::panAudio() const { return m_audio.Bar; }
FoldHeader *ProfileEditors::panAdvanced() const { return m_advanced.Bar; }
QToolButton *ProfileEditors::btnOutput() const { return m_output.Bar ? m_output.Bar->FoldButton() : nullptr; }
QToolButton *ProfileEditors::btnVideo() const { return m_video.Bar->FoldButton(); }
QToolButton *ProfileEditors::btnAudio() const { return m_audio.Bar->FoldButton(); }
QToolButton *ProfileEditors::btnAdvanced() const { return m_advanced.Bar->FoldButton(); }

void ProfileEditors::ApplyProfileRows(const ProfileRows &rows, bool fitHeights)
{
    FillEditor(m_video.Editor, rows.Video);
    FillEditor(m_audio.Editor, rows.Audio);
    FillEditor(m_advanced.Editor, rows.Advanced);
    if (!fitHeights)
        return;
    for (ValueListEditor *vle : {m_video.Editor, m_audio.Editor, m_advanced.Editor})
        vle->setFixedHeight(ValueListEditor::RowPitch * ShownRows(vle));
}

EditorLookup ProfileEditors::Lookup() const
{
    return [editors = QPointer<const ProfileEditors>(this)](int editor, const QString &key) {
        return editors ? editors->ShownValue(editor, key) : QString();
    };
}

void ProfileEditors::RepaintEditors()
{
    for (ValueListEditor *vle : {m_output.Editor, m_video.Editor, m_audio.Editor, m_advanced.Editor}) {
        if (vle)
            vle->viewport()->update();
    }
}

void ProfileEditors::btnOutputClick()
{
    if (m_output.Editor)
        Fold(m_output);
}

void ProfileEditors::btnVideoClick() { Fold(m_video); }
void ProfileEditors::btnAudioClick() { Fold(m_audio); }
void ProfileEditors::btnAdvancedClick() { Fold(m_advanced); }

void ProfileEditors::Fold(const Section &section)
{
    QToolButton *button = section.Bar->FoldButton();
    if (button->text() == QLatin1String("+")) {
        const int rows = ShownRows(section.Editor);
        section.Editor->setFixedHeight(rows * ValueListEditor::RowHeight + rows + 1);
        button->setText(QStringLiteral("-"));
    } else {
        section.Editor->setFixedHeight(1);
        button->setText(QStringLiteral("+"));
    }
}
