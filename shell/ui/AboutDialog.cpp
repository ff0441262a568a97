/*
 * Builds the About box as an icon beside a column of texts: the program name, the version, a
 * summary and two link labels, with an OK button underneath that accepts the dialog. The web link
 * comes from programHomepage, and the support link is m_helpFile turned into a file URL. The
 * layout fixes the dialog's size to its contents. On each show the program makes, showEvent
 * centres the box over its parent.
 */
#include "shell/ui/AboutDialog.h"

#include "platform/ui/KelvaneStyle.h"
#include "shell/ProgramVersion.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The caption stays outside the anchor, and the URL and the shown text are HTML-escaped before
// they go into the markup. The accessible name is the caption and the shown text without markup.
// Clicking the link opens it outside the program.
QLabel *linkLabel(QWidget *parent, const char *name, const QString &caption, const QString &url,
                  const QString &shown)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setText(caption + QStringLiteral(" <a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), shown.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(true);
    label->setAccessibleName(caption + QLatin1Char(' ') + shown);
    return label;
}

} // namespace

QString AboutDialog::webLink()
{
    return programHomepage();
}

QString AboutDialog::supportLink() const
{
    return QUrl::fromLocalFile(m_helpFile).toString();
}

AboutDialog::AboutDialog(const QString &programVersion, QWidget *mainWindow, const QString &helpFile)
    : QDialog(mainWindow), m_helpFile(helpFile)
{
    // Window-modal blocks input to the main window only, not to the program's other top-level
    // windows.
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(tr("About Kelvane"));
    setAccessibleName(windowTitle());
    setWindowIcon(programIcon());

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("iconLabel"));
    icon->setPixmap(programIcon().pixmap(64, 64));
    icon->setAccessibleName(tr("Kelvane icon"));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto *name = new QLabel(QStringLiteral("Kelvane"), this);
    name->setObjectName(QStringLiteral("programNameLabel"));
    name->setAccessibleName(name->text());
    QFont big = name->font();
    big.setBold(true);
    // The name is shown at 1.6 times the base size, so 9 pt becomes 14.4 pt.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    name->setFont(big);

    auto *version = new QLabel(tr("Version %1").arg(programVersion), this);
    version->setObjectName(QStringLiteral("versionLabel"));
    version->setAccessibleName(version->text());

    auto *summary = new QLabel(tr("A batch video converter."), this);
    summary->setObjectName(QStringLiteral("summaryLabel"));
    summary->setAccessibleName(summary->text());

    // The web label shows only the host of the URL, and the support label only the help file's
    // name; the full address stays in the href.
    auto *web = linkLabel(this, "webLinkLabel", tr("Web:"), webLink(), QUrl(webLink()).host());
    auto *support = linkLabel(this, "supportLinkLabel", tr("Support:"), supportLink(),
                              QFileInfo(m_helpFile).fileName());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setText(tr("&OK"));
    ok->setAccessibleName(tr("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version);
    texts->addSpacing(6);
    texts->addWidget(summary);
    texts->addSpacing(6);
    texts->addWidget(web);
    texts->addWidget(support);
    texts->addStretch(1);

    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(icon);
    row->addLayout(texts, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);
    column->addLayout(row);
    column->addWidget(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutDialog::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, for example on restoring the window, and they
    // keep the current position. Only shows the program makes recentre the box on the parent's
    // frame.
    if (parentWidget() && !event->spontaneous()) {
        QRect area = frameGeometry();
        area.moveCenter(parentWidget()->frameGeometry().center());
        move(area.topLeft());
    }
    QDialog::showEvent(event);
}
