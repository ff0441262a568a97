// Screen readers and accessibility clients drive the program by names: every
// window, dialog and control must have one.
#include "tst_mainwindow_fixture.h"

#include "profiles/ui/CustomSizeDialog.h"
#include "shell/ui/AboutDialog.h"
#include "shell/ui/SettingsDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>

using namespace MainWindowFixture;

namespace {

QString AccessibleName(QWidget *w)
{
    // Asks the accessibility interface rather than accessibleName(), so a name that Qt derives for
    // the widget counts as well as one set on it; without an interface the name is empty.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

bool IsControl(QWidget *w)
{
    // Only these kinds count as controls, so labels and plain containers are not checked.
    return qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
        || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QAbstractSlider *>(w)
        || qobject_cast<QProgressBar *>(w) || qobject_cast<QTabWidget *>(w);
}

// The controls of a window without a name, by class and object name.
QStringList Unnamed(QWidget *window)
{
    QStringList unnamed;
    // The window itself needs a name too.
    if (AccessibleName(window).isEmpty())
        unnamed << QStringLiteral("window %1").arg(window->objectName());
    const auto children = window->findChildren<QWidget *>();
    for (QWidget *w : children) {
        // Scroll bars and the line edits inside combo boxes and spin boxes
        // belong to their owner, which carries the name.
        if (qobject_cast<QAbstractSlider *>(w) && w->parentWidget()
            && QByteArray(w->parentWidget()->metaObject()->className()) == "QWidget")
            continue;
        if (qobject_cast<QLineEdit *>(w) && qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        // Qt's internal helper widgets, which are named through their owners.
        if (w->inherits("QScrollBar") || w->inherits("QTabBar") || w->inherits("QHeaderView")
            || w->inherits("QToolBarExtension") || w->inherits("QMenu") || w->inherits("QTableCornerButton"))
            continue;
        // Trimmed, so a name made only of spaces counts as missing.
        if (IsControl(w) && AccessibleName(w).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 '%2'").arg(QLatin1String(w->metaObject()->className()), w->objectName());
    }
    return unnamed;
}

} // namespace

class TestAccessibility final : public QObject
{
    Q_OBJECT
private slots:
    void everyWindowAndControlIsNamed()
    {
        AppFolder folder({{QStringLiteral("A"), QStringLiteral("mp4")}});
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        AboutDialog about(form->programVersion(), form.get());
        // Each window is paired with the label that its problems are reported under.
        const QList<std::pair<QString, QWidget *>> windows = {
            {QStringLiteral("main window"), form.get()},
            {QStringLiteral("settings dialog"), form->settingsDialog()},
            {QStringLiteral("custom size dialog"), form->customSizeDialog()},
            {QStringLiteral("about box"), &about},
        };
        QStringList problems;
        for (const auto &[name, window] : windows) {
            // A null window fails here, reported by its label.
            QVERIFY2(window, qPrintable(name));
            for (const QString &u : Unnamed(window))
                problems << name + QStringLiteral(": ") + u;
        }
        // Problems from all four windows are reported together, so one run lists every missing
        // name.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        form->close();
    }
};

MAINWINDOW_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
