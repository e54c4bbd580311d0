#pragma once

#include <exception>

#include <QString>

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

// Runs an event handler; an error that nothing caught ends only this event,
// shown in the error box, and never reaches Qt's event loop.
template <class Handler>
void guarded(Handler &&handler) noexcept
{
    try {
        handler();
    } catch (const EPlatformError &e) {
        dialogs::ShowError(e.Message);
    } catch (const std::exception &e) {
        dialogs::ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        dialogs::ShowError(QStringLiteral("Unknown error"));
    }
}
