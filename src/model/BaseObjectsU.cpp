/*
 * Registers, removes and calls the handlers of a THandlerList. Calls are skipped while updating or
 * once the handlers are released, and ItemNotify marks the list changed before it notifies.
 */
#include "BaseObjectsU.h"

void THandlerList::AddHandler(TNotifyEvent event)
{
    if (event)
        m_handlers.push_back(event);
}

void THandlerList::DeleteHandler(TNotifyEvent event)
{
    std::erase_if(m_handlers, [&](const TNotifyEvent &h) { return h.function() == event.function(); });
}

void THandlerList::CallHandler()
{
    if (m_handlersReleased || m_updating)
        return;
    // A handler may register or remove handlers; call the ones registered now.
    const std::vector<TNotifyEvent> handlers = m_handlers;
    for (const TNotifyEvent &handler : handlers)
        handler(this);
}

void THandlerList::Refresh()
{
    CallHandler();
}

void THandlerList::ItemNotify()
{
    m_changed = true;
    CallHandler();
}
