#include "profiles/ui/CustomSizeDialog.h"

#include "platform/ui/UserMessage.h"
#include "platform/ui/ValueListEditor.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const QString VideoSizeKey = QStringLiteral("Video Size");
const QString CustomSizeChoice = QStringLiteral("Custom Size");
const QString OriginalSizeChoice = QStringLiteral("Original Size");

// A decimal integer with an optional sign that fits an int. Blanks are
// refused: the text goes to the encoder exactly as typed.
bool isInteger(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(text).hasMatch())
        return false;
    bool ok = false;
    text.toInt(&ok, 10);
    return ok;
}

// A frame size the encoder can use: every video codec of the shipped
// profiles needs an even width and height.
bool isEvenPositive(const QString &integerText)
{
    const int value = integerText.toInt(nullptr, 10);
    return value > 0 && value % 2 == 0;
}

} // namespace

CustomSizeDialog::CustomSizeDialog(QWidget *mainWindow, ValueListEditor *videoEditor)
    : QDialog(mainWindow), m_videoEditor(videoEditor)
{
    setObjectName(QStringLiteral("customSizeDialog"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Video Size of output files"));

    m_widthEdit = new QLineEdit(this);
    m_widthEdit->setObjectName(QStringLiteral("widthEdit"));
    m_heightEdit = new QLineEdit(this);
    m_heightEdit->setObjectName(QStringLiteral("heightEdit"));
    m_okButton = new QPushButton(tr("&OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto *widthLabel = new QLabel(tr("Width:"), this);
    widthLabel->setBuddy(m_widthEdit);
    auto *heightLabel = new QLabel(tr("Height:"), this);
    heightLabel->setBuddy(m_heightEdit);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 12);
    grid->setHorizontalSpacing(8);
    grid->addWidget(widthLabel, 0, 0);
    grid->addWidget(m_widthEdit, 0, 1);
    grid->addWidget(heightLabel, 0, 2);
    grid->addWidget(m_heightEdit, 0, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    grid->addLayout(buttons, 1, 0, 1, 4);
    // The design size, wider where a translation needs the room.
    setFixedSize(QSize(336, 106).expandedTo(sizeHint()));

    connect(m_okButton, &QPushButton::clicked, this, &CustomSizeDialog::acceptSize);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // OK, Cancel, Escape and the title bar all end in finished().
    connect(this, &QDialog::finished, this, &CustomSizeDialog::restoreAfterClose);
}

void CustomSizeDialog::acceptSize()
{
    if (!isInteger(m_widthEdit->text())) {
        showRefusal(tr("Please specify a proper width for output videos."),
                    tr("Incorrect Width"), m_widthEdit);
        return;
    }
    if (!isEvenPositive(m_widthEdit->text())) {
        showRefusal(tr("The width must be an even number greater than 0."),
                    tr("Incorrect Width"), m_widthEdit);
        return;
    }
    if (!isInteger(m_heightEdit->text())) {
        showRefusal(tr("Please specify a proper height for output videos."),
                    tr("Incorrect Height"), m_heightEdit);
        return;
    }
    if (!isEvenPositive(m_heightEdit->text())) {
        showRefusal(tr("The height must be an even number greater than 0."),
                    tr("Incorrect Height"), m_heightEdit);
        return;
    }
    if (m_videoEditor)
        m_videoEditor->setValue(VideoSizeKey, m_widthEdit->text() + QLatin1Char('x') + m_heightEdit->text());
    accept();
}

void CustomSizeDialog::restoreAfterClose()
{
    if (m_videoEditor && m_videoEditor->value(VideoSizeKey) == CustomSizeChoice)
        m_videoEditor->setValue(VideoSizeKey, OriginalSizeChoice);
}

void CustomSizeDialog::showRefusal(const QString &text, const QString &title, QLineEdit *offending)
{
    // The focus is set first, so it is back in the offending box once the message is gone.
    offending->setFocus();
    UserMessage::tell(this, title, text, {.objectName = QStringLiteral("sizeMessage")});
}

void installVideoSizeWatch(ValueListEditor *videoEditor, CustomSizeDialog *dialog)
{
    // The current row decides, not the row that changed.
    QObject::connect(videoEditor, &ValueListEditor::stringsChanged, dialog, [videoEditor, dialog] {
        if (videoEditor->currentKey() == VideoSizeKey && videoEditor->value(VideoSizeKey) == CustomSizeChoice)
            dialog->show();
    });
}
