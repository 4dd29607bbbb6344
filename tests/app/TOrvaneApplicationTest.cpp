// The application object: an exception that escapes an event handler is
// shown in a message box with one OK button, and the program goes on.
#include "MainWindowFixture.h"

#include "app/MessageBoxRoute.h"
#include "app/TOrvaneApplication.h"

#include <QtTest>

#include <stdexcept>

using namespace orvane;
using namespace orvane::test;

namespace {

class Thrower : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Недостаточно памяти");
        return QObject::event(e);
    }
};

} // namespace

class TOrvaneApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void exceptionFromAHandlerIsShown()
    {
        Thrower thrower;
        QEvent event(QEvent::User);
        bool delivered = true;
        const MessageBoxReading reading =
            ReadMessageBox([&] { delivered = QCoreApplication::sendEvent(&thrower, &event); });
        QVERIFY(reading.appeared);
        QCOMPARE(reading.text, QString("Недостаточно памяти"));
        QCOMPARE(reading.buttons, 1);
        QVERIFY(!delivered);
    }

    void programIconIsDrawn()
    {
        const QIcon icon = TOrvaneApplication::ProgramIcon();
        QVERIFY(!icon.isNull());
        const QImage picture = icon.pixmap(64, 64).toImage();
        QCOMPARE(picture.size(), QSize(64, 64));
        // The pulse is red, the samples blue, on a dark card.
        int red = 0, blue = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const QColor c = picture.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 120;
                blue += c.blue() > 200 && c.red() < 150;
            }
        QVERIFY(red > 20);
        QVERIFY(blue > 20);
        QCOMPARE(QApplication::windowIcon().isNull(), false);
    }
};

int main(int argc, char *argv[])
{
    TOrvaneApplication application(argc, argv);
    InstallMessageBoxRoute();
    TOrvaneApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TOrvaneApplicationTest.moc"
