#include "profiles/ui/CustomSize.h"

#include "platform/ui/ValueListEditor.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>

namespace {

const QString VideoSizeKey = QStringLiteral("Video Size");
const QString CustomSizeChoice = QStringLiteral("Custom Size");
const QString OriginalSizeChoice = QStringLiteral("Original Size");

// A decimal integer with an optional sign that fits an int. Blanks are
// refused: the text goes to the encoder exactly as typed.
bool IsInteger(const QString &text)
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
bool IsEvenPositive(const QString &integerText)
{
    const int value = integerText.toInt(nullptr, 10);
    return value > 0 && value % 2 == 0;
}

} // namespace

TSizeForm::TSizeForm(QWidget *mainWindow, ValueListEditor *vleVideo)
    : QDialog(mainWindow), m_mainWindow(mainWindow), m_vleVideo(vleVideo)
{
    setObjectName(QStringLiteral("SizeForm"));
    setWindowTitle(QStringLiteral("Video Size of output files"));

    m_edtWidth = new QLineEdit(this);
    m_edtWidth->setObjectName(QStringLiteral("edtWidth"));
    m_edtHeight = new QLineEdit(this);
    m_edtHeight->setObjectName(QStringLiteral("edtHeight"));
    m_btnOK = new QPushButton(QStringLiteral("&OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *widthLabel = new QLabel(QStringLiteral("Width:"), this);
    widthLabel->setBuddy(m_edtWidth);
    auto *heightLabel = new QLabel(QStringLiteral("Height:"), this);
    heightLabel->setBuddy(m_edtHeight);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 12);
    grid->setHorizontalSpacing(8);
    grid->addWidget(widthLabel, 0, 0);
    grid->addWidget(m_edtWidth, 0, 1);
    grid->addWidget(heightLabel, 0, 2);
    grid->addWidget(m_edtHeight, 0, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);
    grid->addLayout(buttons, 1, 0, 1, 4);
    setFixedSize(336, 106);

    connect(m_btnOK, &QPushButton::clicked, this, &TSizeForm::btnOKClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // OK, Cancel, Escape and the title bar all end in finished().
    connect(this, &QDialog::finished, this, &TSizeForm::FormClose);
}

void TSizeForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TSizeForm::FormShow()
{
    if (!m_mainWindow)
        return;
    m_mainWindow->setEnabled(false);
    // Disabling a window disables its child windows too; this one must stay usable.
    setEnabled(true);
}

void TSizeForm::btnOKClick()
{
    if (!IsInteger(m_edtWidth->text())) {
        ShowInvalid(QStringLiteral("Please specify a proper width for output videos."),
                    QStringLiteral("Incorrect Width"), m_edtWidth);
        return;
    }
    if (!IsEvenPositive(m_edtWidth->text())) {
        ShowInvalid(QStringLiteral("The width must be an even number greater than 0."),
                    QStringLiteral("Incorrect Width"), m_edtWidth);
        return;
    }
    if (!IsInteger(m_edtHeight->text())) {
        ShowInvalid(QStringLiteral("Please specify a proper height for output videos."),
                    QStringLiteral("Incorrect Height"), m_edtHeight);
        return;
    }
    if (!IsEvenPositive(m_edtHeight->text())) {
        ShowInvalid(QStringLiteral("The height must be an even number greater than 0."),
                    QStringLiteral("Incorrect Height"), m_edtHeight);
        return;
    }
    if (m_vleVideo)
        m_vleVideo->SetValue(VideoSizeKey, m_edtWidth->text() + QLatin1Char('x') + m_edtHeight->text());
    accept();
}

void TSizeForm::FormClose()
{
    if (m_vleVideo && m_vleVideo->Value(VideoSizeKey) == CustomSizeChoice)
        m_vleVideo->SetValue(VideoSizeKey, OriginalSizeChoice);
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
}

void TSizeForm::ShowInvalid(const QString &text, const QString &title, QLineEdit *offending)
{
    // The focus is set first, so it is back in the offending box once the message is gone.
    offending->setFocus();
    auto *box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("sizeMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void InstallVideoSizeWatch(ValueListEditor *vleVideo, TSizeForm *sizeForm)
{
    // The current row decides, not the row that changed.
    QObject::connect(vleVideo, &ValueListEditor::stringsChanged, sizeForm, [vleVideo, sizeForm] {
        if (vleVideo->CurrentKey() == VideoSizeKey && vleVideo->Value(VideoSizeKey) == CustomSizeChoice)
            sizeForm->show();
    });
}
