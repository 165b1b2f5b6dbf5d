#pragma once

#include "WeltU.h"

#include <exception>

// Holds an update of the world open while it lives: BeginUpdate on entry, EndUpdate on every way
// out, and with `ThenRefresh` a Refresh after it. When an error is already on its way out, a
// failure of EndUpdate or Refresh does not replace it.
class TUpdateBracket
{
public:
    enum Then { ThenNothing, ThenRefresh };

    explicit TUpdateBracket(TWelt &welt, Then then = ThenNothing)
        : m_welt(welt), m_then(then), m_exceptions(std::uncaught_exceptions())
    {
        m_welt.BeginUpdate();
    }

    ~TUpdateBracket() noexcept(false)
    {
        if (std::uncaught_exceptions() == m_exceptions) {
            finish();
            return;
        }
        try {
            finish();
        } catch (...) {
        }
    }

    TUpdateBracket(const TUpdateBracket &) = delete;
    TUpdateBracket &operator=(const TUpdateBracket &) = delete;

private:
    void finish()
    {
        m_welt.EndUpdate();
        if (m_then == ThenRefresh)
            m_welt.Refresh();
    }

    TWelt &m_welt;
    Then m_then;
    int m_exceptions;
};
