/*
 * Stacks one FoldHeader and one ValueListEditor per section in a scroll box, and wires the bars to
 * fold their editors. A profile comes in through loadProfile, which reads the file and hands it to
 * showProfile to rebuild the video, audio and advanced rows. It goes out through writeShownValues,
 * which lets the profile pull each text by shownValue. shownValue keeps a lazily built key index
 * per editor, and watchRows marks that index stale from the editor's model signals.
 */
#include "profiles/ui/ProfileEditors.h"

#include "platform/PathText.h"
#include "platform/ui/ValueListEditor.h"
#include "profiles/ui/FoldHeader.h"
#include "profiles/ui/ProfileTexts.h"

#include <QFileInfo>

#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An editor without rows still shows one empty row.
int shownRows(const ValueListEditor *valueList)
{
    return qMax(1, valueList->rowCount());
}

// A pick list takes only a choice from its list, never typed text, once
// it has one; the row of a bad Index is left as the profile marks it.
void appendRow(ValueListEditor *valueList, const ProfileParameter &p, bool hasChoice, bool translated)
{
    // appendRow returns the new row's index. The key stays the profile's English name, and only
    // the caption is translated, and only for a shipped profile.
    const int row = valueList->appendRow(p.name);
    if (translated)
        valueList->setRowCaption(row, ProfileTexts::shown(p.name));
    valueList->setRowReadOnly(row, p.readOnly || (p.pickList && hasChoice));
    if (p.pickList) {
        QStringList captions;
        for (const ProfileChoice &choice : p.choices)
            captions.append(choice.caption);
        valueList->setRowPickList(row, captions);
    }
    valueList->setValueAt(row, p.text);
}

} // namespace

ProfileEditors::ProfileEditors(Kind kind, QWidget *parent)
    : QWidget(parent), m_scrollBox(new QScrollArea(this))
{
    // Zero margins let the scroll box fill the whole panel.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scrollBox);

    m_scrollBox->setObjectName(QStringLiteral("profileScrollBox"));
    // A resizable content widget follows the viewport's width, and with no horizontal bar the rows
    // never scroll sideways.
    m_scrollBox->setWidgetResizable(true);
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette pal = content->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    content->setPalette(pal);
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    // No spacing, so each bar sits directly on its editor and on the next bar.
    stack->setSpacing(0);
    m_scrollBox->setWidget(content);

    const bool onMain = kind == Kind::MainWindow;
    const int keyWidth = onMain ? 95 : 160;
    // On the settings dialog m_output is never set, so its bar and editor stay nullptr; every
    // later use checks the kind or the pointer.
    if (onMain)
        m_output = addSection(QT_TR_NOOP("Output"),
                              {QT_TR_NOOP("New Filename"), QT_TR_NOOP("Start Time"), QT_TR_NOOP("End Time")}, keyWidth);
    m_video = addSection(QT_TR_NOOP("Video"),
                         {QT_TR_NOOP("Video Codec"), QT_TR_NOOP("Video Size"), QT_TR_NOOP("Bit Rate"),
                          QT_TR_NOOP("Frame Rate"), QT_TR_NOOP("Aspect"), QT_TR_NOOP("Disable Video")},
                         keyWidth);
    m_audio = addSection(QT_TR_NOOP("Audio"),
                         {QT_TR_NOOP("Audio Codec"), QT_TR_NOOP("Audio Bitrate"), QT_TR_NOOP("Sample Rate"),
                          QT_TR_NOOP("Channels"), QT_TR_NOOP("Volume"), QT_TR_NOOP("Disable Audio")},
                         keyWidth);
    m_advanced = addSection(QT_TR_NOOP("Advanced"), {QT_TR_NOOP("Bit Exact Algorithms"), QT_TR_NOOP("Deinterlace")},
                            keyWidth);
    // The stretch takes the spare height, keeping the sections packed at the top when they fold.
    stack->addStretch();

    // Both kinds fold on the button; only the main window also folds on a double-click of a bar.
    if (onMain) {
        connect(m_output.bar, &FoldHeader::foldClicked, this, &ProfileEditors::toggleOutputSection);
        connect(m_output.bar, &FoldHeader::doubleClicked, this, &ProfileEditors::toggleOutputSection);
    }
    connect(m_video.bar, &FoldHeader::foldClicked, this, &ProfileEditors::toggleVideoSection);
    connect(m_audio.bar, &FoldHeader::foldClicked, this, &ProfileEditors::toggleAudioSection);
    connect(m_advanced.bar, &FoldHeader::foldClicked, this, &ProfileEditors::toggleAdvancedSection);
    if (onMain) {
        connect(m_video.bar, &FoldHeader::doubleClicked, this, &ProfileEditors::toggleVideoSection);
        connect(m_audio.bar, &FoldHeader::doubleClicked, this, &ProfileEditors::toggleAudioSection);
        connect(m_advanced.bar, &FoldHeader::doubleClicked, this, &ProfileEditors::toggleAdvancedSection);
    }

    // The output editor's press is the main window's to handle: it first
    // checks that a task is loaded.
    for (ValueListEditor *valueList : {videoRows(), audioRows(), advancedRows()})
        connect(valueList, &ValueListEditor::mousePressed, this, &ProfileEditors::repaintEditors);
    // Only the three profile editors get a key index; the output editor is not reachable through
    // editor(int).
    for (int editor : {VideoEditor, AudioEditor, AdvancedEditor})
        watchRows(editor);
}

// Keys change only when rows are added, removed or reordered; a new value
// leaves the index as it is.
void ProfileEditors::watchRows(int editor)
{
    // this->editor is needed because the parameter hides the member function.
    const QAbstractItemModel *model = this->editor(editor)->model();
    // A stale flag defers the rebuild to the next shownValue call, so a burst of row changes costs
    // only one rebuild.
    const auto stale = [this, editor] { m_rowOfKeyValid[editor] = false; };
    connect(model, &QAbstractItemModel::modelReset, this, stale);
    connect(model, &QAbstractItemModel::rowsInserted, this, stale);
    connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(model, &QAbstractItemModel::rowsMoved, this, stale);
    connect(model, &QAbstractItemModel::layoutChanged, this, stale);
}

QString ProfileEditors::shownValue(int editor, const QString &key) const
{
    const ValueListEditor *valueList = this->editor(editor);
    // An index other than 0, 1 or 2 returns before the per-editor arrays are touched.
    if (!valueList)
        return QString();
    QHash<QString, int> &rows = m_rowOfKey[editor];
    if (!m_rowOfKeyValid[editor]) {
        rows.clear();
        // Walking from the last row up, each insert overwrites the key's later entry, so the
        // lowest row stays. For example, row 4 "bit rate" and row 0 "Bit Rate" leave "bit rate" ->
        // 0.
        for (int row = valueList->rowCount() - 1; row >= 0; --row)
            rows.insert(asciiLower(valueList->keyAt(row)), row);  // the first row of a key wins
        m_rowOfKeyValid[editor] = true;
    }
    return valueList->valueAt(rows.value(asciiLower(key), -1));
}

ProfileEditors::Section ProfileEditors::addSection(const char *name, std::initializer_list<const char *> keys,
                                                   int keyWidth)
{
    // The cast relies on the constructor having given the content widget its QVBoxLayout before
    // any section is added.
    auto *stack = static_cast<QVBoxLayout *>(m_scrollBox->widget()->layout());
    // Keys and object names stay English, as profiles and the code name
    // them; only what the user reads is translated.
    const QString englishName = QString::fromLatin1(name);
    // Lower-casing the first letter turns "Advanced" into "advanced", which names the objects
    // advancedHeader, advancedFoldButton and advancedRows.
    const QString role = englishName.left(1).toLower() + englishName.mid(1);
    const QString caption = tr(name);
    Section s;
    s.bar = new FoldHeader(caption, m_scrollBox->widget());
    s.bar->setObjectName(role + QStringLiteral("Header"));
    s.bar->foldButton()->setObjectName(role + QStringLiteral("FoldButton"));
    s.editor = new ValueListEditor(m_scrollBox->widget());
    s.editor->setObjectName(role + QStringLiteral("Rows"));
    s.editor->setAccessibleName(caption);
    s.editor->setKeyColumnWidth(keyWidth);
    for (const char *key : keys)
        s.editor->setRowCaption(s.editor->appendRow(QString::fromLatin1(key)), tr(key));
    // The fixed height fits the rows; for example, Advanced's two keys give 2 × RowPitch.
    s.editor->setFixedHeight(ValueListEditor::RowPitch * shownRows(s.editor));
    stack->addWidget(s.bar);
    stack->addWidget(s.editor);
    return s;
}

ValueListEditor *ProfileEditors::outputRows() const { return m_output.editor; }
ValueListEditor *ProfileEditors::videoRows() const { return m_video.editor; }
ValueListEditor *ProfileEditors::audioRows() const { return m_audio.editor; }
ValueListEditor *ProfileEditors::advancedRows() const { return m_advanced.editor; }

ValueListEditor *ProfileEditors::editor(int index) const
{
    switch (index) {
    case VideoEditor:
        return m_video.editor;
    case AudioEditor:
        return m_audio.editor;
    case AdvancedEditor:
        return m_advanced.editor;
    default:
        return nullptr;
    }
}

FoldHeader *ProfileEditors::outputHeader() const { return m_output.bar; }
FoldHeader *ProfileEditors::videoHeader() const { return m_video.bar; }
FoldHeader *ProfileEditors::audioHeader() const { return m_audio.bar; }
FoldHeader *ProfileEditors::advancedHeader() const { return m_advanced.bar; }
// Only the output bar may be missing, so only its button is checked for null.
QToolButton *ProfileEditors::outputFoldButton() const { return m_output.bar ? m_output.bar->foldButton() : nullptr; }
QToolButton *ProfileEditors::videoFoldButton() const { return m_video.bar->foldButton(); }
QToolButton *ProfileEditors::audioFoldButton() const { return m_audio.bar->foldButton(); }
QToolButton *ProfileEditors::advancedFoldButton() const { return m_advanced.bar->foldButton(); }

Result<bool> ProfileEditors::loadProfile(const QString &path)
{
    // There are three outcomes: a failure when the file cannot be read, an empty optional when
    // there is no file, or a profile that may still carry a fault.
    const Result<std::optional<Profile>> loaded = Profile::load(path);
    if (!loaded) {
        // Nothing was read: the editors show no rows, at the heights they had.
        for (ValueListEditor *valueList : {m_video.editor, m_audio.editor, m_advanced.editor})
            valueList->clearRows();
        m_shownExtension.clear();
        return Failure{loaded.reason()};
    }
    const std::optional<Profile> &profile = *loaded;
    if (!profile)
        return false;
    // The program's own profiles speak the user's language; a user's own
    // profile shows its texts as they were written.
    m_shippedTexts = ProfileTexts::isShipped(QFileInfo(path).completeBaseName());
    // Set first, because showProfile reads m_shippedTexts to choose how rows and values are shown.
    showProfile(*profile);
    m_shownExtension = profile->outputExtension();
    // What was read before the bad Index stays on show.
    if (!profile->fault().isEmpty())
        return Failure{profile->fault()};
    return true;
}

void ProfileEditors::showProfile(const Profile &profile)
{
    ValueListEditor *const editors[] = {m_video.editor, m_audio.editor, m_advanced.editor};
    for (ValueListEditor *valueList : editors) {
        valueList->clearRows();
        // Set on every show, so a function left from a shipped profile does not carry over to a
        // user's own.
        valueList->setShownText(m_shippedTexts ? std::function<QString(const QString &)>(&ProfileTexts::shown) : nullptr);
    }
    const bool whole = profile.fault().isEmpty();
    const QList<ProfileParameter> &parameters = profile.parameters();
    for (qsizetype i = 0; i < profile.shownCount(); ++i) {
        const ProfileParameter &p = parameters.at(i);
        // p.editor picks the video, audio or advanced editor. In a faulty profile every row but
        // the last shown one counts as having a choice: with shownCount 5, rows 0 to 3 pass true
        // and row 4, the bad Index, passes false.
        appendRow(editors[p.editor], p, whole || i + 1 < profile.shownCount(), m_shippedTexts);
    }
    if (!whole)
        return;
    for (ValueListEditor *valueList : editors)
        valueList->setFixedHeight(ValueListEditor::RowPitch * shownRows(valueList));
}

void ProfileEditors::writeShownValues(Profile &profile) const
{
    // The profile calls back with an editor index and a parameter name; each call is answered
    // through shownValue's index.
    profile.setTexts([this](int editor, const QString &name) { return shownValue(editor, name); });
}

void ProfileEditors::repaintEditors()
{
    for (ValueListEditor *valueList : {m_output.editor, m_video.editor, m_audio.editor, m_advanced.editor}) {
        // The output editor is nullptr on the settings dialog and is skipped.
        if (valueList)
            valueList->viewport()->update();
    }
}

void ProfileEditors::toggleOutputSection()
{
    // This is public and callable on either kind, so the settings dialog's missing output section
    // is checked here.
    if (m_output.editor)
        fold(m_output);
}

void ProfileEditors::toggleVideoSection() { fold(m_video); }
void ProfileEditors::toggleAudioSection() { fold(m_audio); }
void ProfileEditors::toggleAdvancedSection() { fold(m_advanced); }

void ProfileEditors::fold(const Section &section)
{
    QToolButton *button = section.bar->foldButton();
    // The button's text is the fold state: "+" means folded.
    if (button->text() == QLatin1String("+")) {
        const int rows = shownRows(section.editor);
        // Unfolding gives each row RowHeight plus one pixel, and adds one more; for example, six
        // rows become 6 × RowHeight + 7.
        section.editor->setFixedHeight(rows * ValueListEditor::RowHeight + rows + 1);
        button->setText(QStringLiteral("-"));
    } else {
        section.editor->setFixedHeight(1);
        button->setText(QStringLiteral("+"));
    }
}
