/*
 * Checks a message filter from both sides: warnings of Qt's offscreen platform about window
 * operations it lacks must stay out of the test output, and messages that merely resemble them
 * must get through. The first test makes such warnings fail it; the second expects each near miss
 * to arrive.
 */
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

// The test output drops the offscreen platform's notices and nothing else.
class TestOffscreenMessages : public QObject {
    Q_OBJECT

private slots:
    void platformNoticesAreDropped()
    {
        // Has to come before the window exists, because a matching warning counts as a failure
        // from here on.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^This plugin does not support")));
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.raise();
        window.grabKeyboard();
        window.releaseKeyboard();
        window.setMinimumSize(50, 50);
        // Raised by hand as well, so the test does not depend on which calls the platform
        // complains about.
        qWarning("This plugin does not support propagateSizeHints()");
    }

    void everyOtherMessagePasses_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("another warning") << int(QtWarningMsg) << "QSerialPort: device busy";
        QTest::newRow("a notice with more after it") << int(QtWarningMsg) << "This plugin does not support raise() twice";
        QTest::newRow("a notice cut short") << int(QtWarningMsg) << "This plugin does not support raise";
        QTest::newRow("the notice as a debug line") << int(QtDebugMsg) << "This plugin does not support raise()";
        QTest::newRow("the notice as a critical") << int(QtCriticalMsg) << "This plugin does not support raise()";
    }
    void everyOtherMessagePasses()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // An expected message that does not arrive fails the test, so this proves that the filter
        // let it through with this type and text.
        QTest::ignoreMessage(QtMsgType(type), qPrintable(text));
        const QByteArray bytes = text.toUtf8();
        switch (QtMsgType(type)) {
        case QtDebugMsg: qDebug("%s", bytes.constData()); break;
        case QtCriticalMsg: qCritical("%s", bytes.constData()); break;
        default: qWarning("%s", bytes.constData()); break;
        }
    }
};

QTEST_MAIN(TestOffscreenMessages)
#include "tst_offscreen_messages.moc"
