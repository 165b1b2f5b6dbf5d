#pragma once

#include <QString>

class TWaehrungen;
class TKategorienList;
class TEmpfaengers;
class TBuchungen;
class TKontos;
class TKontoBaum;

// The model's narrow view of the one world: its six collections and the warning channel.
// The world registers itself on creation; without a world, setters mark nothing.
class TWeltListen
{
public:
    virtual ~TWeltListen() = default;

    virtual TWaehrungen &Waehrungen() = 0;
    virtual TKategorienList &Kategorien() = 0;
    virtual TEmpfaengers &Empfaengers() = 0;
    virtual TBuchungen &Buchungen() = 0;
    virtual TKontos &Kontos() = 0;
    virtual TKontoBaum &KontoBaum() = 0;

    // Shows a warning with an OK button through whatever the user interface installed.
    virtual void ZeigeWarnung(const QString &text) = 0;

    static TWeltListen *Current() { return s_current; }

protected:
    static void SetCurrent(TWeltListen *welt) { s_current = welt; }

private:
    static inline TWeltListen *s_current = nullptr;
};

// Sets the changed mark of one collection of the current world, if there is one.
void MarkWaehrungenChanged();
void MarkKategorienChanged();
void MarkBuchungenChanged();
void MarkKontosChanged();
void MarkKontoBaumChanged();
