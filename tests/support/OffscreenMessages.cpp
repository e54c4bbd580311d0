// Keeps the offscreen platform's notices of what it cannot do out of the test
// output, so that a real warning stands out; every other message passes on
// unchanged. Linked into every test binary as an object of its own.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QString>

namespace {

const QString kOffscreenNotices[] = {
    QStringLiteral("This plugin does not support raise()"),
    QStringLiteral("This plugin does not support propagateSizeHints()"),
    QStringLiteral("This plugin does not support grabbing the keyboard"),
};

QtMessageHandler initialHandler = nullptr;
QtMessageHandler nextHandler = nullptr;

bool isOffscreenNotice(QtMsgType type, const QString &message)
{
    if (type != QtWarningMsg || QGuiApplication::platformName() != QLatin1String("offscreen"))
        return false;
    for (const QString &notice : kOffscreenNotices)
        if (message == notice)
            return true;
    return false;
}

void filterMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!isOffscreenNotice(type, message))
        nextHandler(type, context, message);
}

// Qt Test installs its own message handler when the test run starts, after
// the application exists, and passes nothing on. So the filter puts itself
// in front of that handler at the first event after it, and only then: in
// front of the start-up handler it would outlive the test run's. Once there,
// the hook has done its work and looks at no further event.
class HandlerHook : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *, QEvent *) override
    {
        const QtMessageHandler current = qInstallMessageHandler(filterMessage);
        if (current == initialHandler) {
            qInstallMessageHandler(current);
            return false;
        }
        if (current != filterMessage)
            nextHandler = current;
        QCoreApplication::instance()->removeEventFilter(this);
        return false;
    }
};

void installHook()
{
    initialHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(initialHandler);
    QCoreApplication::instance()->installEventFilter(new HandlerHook(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installHook)
