#include "platform/KelvaneError.h"
#include "platform/ui/ErrorDisplay.h"

#include <QMessageBox>
#include "ShownError.h"

#include <QTest>
#include <QTimer>

namespace {

class Thrower final : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw KelvaneError(QStringLiteral("Cannot write /x/Preferences.ini: Permission denied"));
        return QObject::event(e);
    }
};

using TestSupport::ShownError;

} // namespace

class TestErrorDisplay final : public QObject
{
    Q_OBJECT
private slots:
    void errorEscapingHandler_isShownAndLoopGoesOn()
    {
        Thrower thrower;
        QEvent ev(QEvent::User);
        QApplication::sendEvent(&thrower, &ev);
        QTRY_VERIFY(ShownError() != nullptr);
        QCOMPARE(ShownError()->text(), QStringLiteral("Cannot write /x/Preferences.ini: Permission denied"));
        ShownError()->close();

        // The event loop still serves events afterwards.
        bool fired = false;
        QTimer::singleShot(0, this, [&] { fired = true; });
        QTRY_VERIFY(fired);
    }

    void guardedSlot_showsError()
    {
        runGuarded([] { throw std::runtime_error("plain failure"); });
        QTRY_VERIFY(ShownError() != nullptr);
        QCOMPARE(ShownError()->text(), QStringLiteral("plain failure"));
        ShownError()->close();
    }
};

int main(int argc, char **argv)
{
    KelvaneApplication app(argc, argv);
    TestErrorDisplay t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_errordisplay.moc"
