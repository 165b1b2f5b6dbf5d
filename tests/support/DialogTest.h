#pragma once

#include "UiFixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTest>

// Helpers for tests of modal dialogs, used inside UiFixture::whenModal. They never assert: a
// failed check inside a modal run would leave the dialog open and the test hanging.
namespace DialogTest {

template<class T>
T *kind(const QObject *parent, const QString &name)
{
    T *child = parent->findChild<T *>(name);
    QTEST_ASSERT(child);
    return child;
}

// Clicks the button; a dialog that stays open (its input refused) is then cancelled. True when
// it had stayed open.
inline bool klicke(QDialog *dialog, const QString &button = QStringLiteral("btOk"))
{
    kind<QAbstractButton>(dialog, button)->click();
    const bool offen = dialog->isVisible();
    if (offen)
        dialog->reject();
    return offen;
}

} // namespace DialogTest
