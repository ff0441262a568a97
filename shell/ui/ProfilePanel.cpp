#include "shell/ui/ProfilePanel.h"

#include "platform/ui/ValueListEditor.h"
#include "profiles/Profile.h"
#include "profiles/ui/ProfileEditors.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The key column of the window's editors: the design's 95 pixels, or the
// longest key with the cell's margins where the font needs more.
int keyColumnWidthFor(const QList<ValueListEditor *> &editors)
{
    int width = 95;
    for (ValueListEditor *editor : editors) {
        for (int row = 0; row < editor->rowCount(); ++row)
            width = std::max(width, editor->fontMetrics().horizontalAdvance(editor->captionAt(row)) + 8);
    }
    return width;
}

} // namespace

ProfilePanel::ProfilePanel(QWidget *parent)
    : QGroupBox(tr("Profile Detail"), parent),
      m_editors(new ProfileEditors(ProfileEditors::Kind::MainWindow, this))
{
    setObjectName(QStringLiteral("profilePanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    m_editors->setObjectName(QStringLiteral("profileEditors"));
    column->addWidget(m_editors);
    const QList<ValueListEditor *> editors{m_editors->outputRows(), m_editors->videoRows(), m_editors->audioRows(),
                                           m_editors->advancedRows()};
    const int keyWidth = keyColumnWidthFor(editors);
    for (ValueListEditor *editor : editors)
        editor->setKeyColumnWidth(keyWidth);
    // The editors' scroll box would be a stop that shows no focus; Tab still
    // scrolls the editor it reaches into view.
    m_editors->scrollBox()->setFocusPolicy(Qt::NoFocus);
}

ValueListEditor *ProfilePanel::outputRows() const
{
    return m_editors->outputRows();
}

ValueListEditor *ProfilePanel::videoRows() const
{
    return m_editors->videoRows();
}

void ProfilePanel::setEditorValue(int editor, const QString &key, const QString &value)
{
    ValueListEditor *const editors[] = {m_editors->outputRows(), m_editors->videoRows(), m_editors->audioRows(),
                                        m_editors->advancedRows()};
    if (editor < 0 || editor > 3 || !editors[editor])
        return;
    editors[editor]->setValue(key, value);
}

Result<bool> ProfilePanel::loadProfile(const QString &path)
{
    return m_editors->loadProfile(path);
}

QString ProfilePanel::shownExtension() const
{
    return m_editors->shownExtension();
}

void ProfilePanel::writeShownValues(Profile &profile) const
{
    m_editors->writeShownValues(profile);
}

int ProfilePanel::defaultWidth() const
{
    // Room for every key and a value of 16 characters beside it (a frame
    // size with its name), the editors' scroll bar and the group's frame.
    const ValueListEditor *video = m_editors->videoRows();
    const QFontMetrics metrics(video->font());
    return video->keyColumnWidth() + metrics.horizontalAdvance(QString(16, QLatin1Char('x'))) + 8
           + m_editors->scrollBox()->verticalScrollBar()->sizeHint().width() + 20;
}

QList<QWidget *> ProfilePanel::tabStops() const
{
    return {m_editors->outputRows(), m_editors->videoRows(), m_editors->audioRows(), m_editors->advancedRows()};
}
