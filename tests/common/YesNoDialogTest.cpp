// The yes/no question: its answers, the do-not-ask-again box and a dialog
// closed by other means than its buttons.
#include "common/YesNoDialog.h"

#include "support/ModalDialogDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace orvane;

class YesNoDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Only "yes" gives 1. "no", Escape and closing the window all give 0, whatever the box.
    void answers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes, box ticked") << "yes" << true << 1;
        QTest::newRow("yes, box clear") << "yes" << false << 1;
        QTest::newRow("no, box ticked") << "no" << true << 0;
        QTest::newRow("no, box clear") << "no" << false << 0;
        QTest::newRow("escape key, box ticked") << "escape" << true << 0;
        QTest::newRow("escape key, box clear") << "escape" << false << 0;
        QTest::newRow("window closed, box ticked") << "close" << true << 0;
    }

    void answers()
    {
        QFETCH(QString, how);
        QFETCH(bool, tick);
        QFETCH(int, answer);
        QString caption, text;
        bool boxEnabled = false;
        // The driver acts on the form once it is shown. Caption, text and the box's enabled state
        // are read before any click changes them.
        ModalDialogDriver<TYesNoDialogForm> driver([&](TYesNoDialogForm *d) {
            caption = d->windowTitle();
            text = d->StaticText1()->text();
            boxEnabled = d->CheckBox1()->isEnabled();
            // The click lands near the left end of the box at mid-height, so it hits the box
            // whatever its width.
            if (tick)
                QTest::mouseClick(d->CheckBox1(), Qt::LeftButton, {}, QPoint(5, d->CheckBox1()->height() / 2));
            if (how == "yes")
                QTest::mouseClick(d->ButtonYes(), Qt::LeftButton);
            else if (how == "no")
                QTest::mouseClick(d->ButtonNo(), Qt::LeftButton);
            else if (how == "escape")
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->close();
        });
        // dontAsk starts as the opposite of tick, so the check below shows that the box's state is
        // written back on every way of leaving, Escape and closing included.
        bool dontAsk = !tick;
        const int result = YesNoDialog("Вопрос", "Первая строка \nвторая", dontAsk);
        QVERIFY2(driver.Seen(), "no dialog appeared");
        QCOMPARE(result, answer);
        QCOMPARE(dontAsk, tick);
        QCOMPARE(caption, QString("Вопрос"));
        QCOMPARE(text, QString("Первая строка \nвторая"));
        // Shown through YesNoDialog the box is enabled, while a form built on its own keeps it
        // disabled, as designLayout checks.
        QVERIFY(boxEnabled);
    }

    void designLayout()
    {
        TYesNoDialogForm form;
        // Fixed design sizes in pixels. Answer() is 0 before any button is pressed.
        QCOMPARE(form.size(), QSize(281, 147));
        QCOMPARE(form.ButtonYes()->text(), QString("Да"));
        QCOMPARE(form.ButtonNo()->text(), QString("Нет"));
        QCOMPARE(form.ButtonYes()->geometry(), QRect(16, 88, 75, 25));
        QCOMPARE(form.ButtonNo()->geometry(), QRect(192, 88, 75, 25));
        QCOMPARE(form.CheckBox1()->text(), QString("Не показывать больше это сообщение"));
        QVERIFY(!form.CheckBox1()->isEnabled());
        QCOMPARE(form.Answer(), 0);
    }

    // The first call ticks the box, so dontAsk comes back true and goes into the second call. That
    // dialog still starts unticked, and closing it writes false back.
    void eachQuestionGetsAFreshDialog()
    {
        ModalDialogDriver<TYesNoDialogForm> first([](TYesNoDialogForm *d) {
            QTest::mouseClick(d->CheckBox1(), Qt::LeftButton, {}, QPoint(5, d->CheckBox1()->height() / 2));
            QTest::mouseClick(d->ButtonYes(), Qt::LeftButton);
        });
        bool dontAsk = false;
        QCOMPARE(YesNoDialog("a", "b", dontAsk), 1);
        QVERIFY(first.Seen());
        bool checkedAtStart = true;
        ModalDialogDriver<TYesNoDialogForm> second([&](TYesNoDialogForm *d) {
            checkedAtStart = d->CheckBox1()->isChecked();
            d->close();
        });
        QCOMPARE(YesNoDialog("a", "b", dontAsk), 0);
        QVERIFY(second.Seen());
        QVERIFY(!checkedAtStart);
        QVERIFY(!dontAsk);
    }
};

QTEST_MAIN(YesNoDialogTest)
#include "YesNoDialogTest.moc"
