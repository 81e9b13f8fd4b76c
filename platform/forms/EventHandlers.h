// The types of the handlers that forms and controls call for their events, and
// the form's handlers by name, for a form description to bind.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

#include <functional>
#include <map>

namespace forms {

using TNotifyEvent = std::function<void(QObject *Sender)>;
using TCloseQueryEvent = std::function<void(QObject *Sender, bool &CanClose)>;

// The form's methods by name, for the description's events to bind to.
struct EventHandlers {
    std::map<QString, TNotifyEvent> notify;
    std::map<QString, TCloseQueryEvent> closeQuery;
};

} // namespace forms

Q_DECLARE_METATYPE(forms::TNotifyEvent)
Q_DECLARE_METATYPE(forms::TCloseQueryEvent)
