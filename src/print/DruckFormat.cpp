/*
 * Turns amounts, share counts and dates into report text through the user's format settings, and
 * builds the bold column headings of the head band.
 */
#include "DruckFormat.h"

#include "core/FormatSettings.h"

QString BetragText(Currency AWert)
{
    return FormatCurr(QString::fromLatin1(BetragMuster), AWert, FormatSettings());
}

QString AnteileText(Currency AWert)
{
    return FormatCurr(QString::fromLatin1(AnteileMuster), AWert, FormatSettings());
}

QString DatumText(TDateTime ADatum)
{
    return FormatListDate(ADatum, FormatSettings());
}

TPrintLabel Ueberschrift(const QString &AName, int ALeft, int AOben, int AWidth, TPrintAlignment AAlignment,
                         const QString &AText)
{
    // Tag 1 puts the label into the head band, so PrintPageHead repeats the heading on every page.
    TPrintLabel label = TPrintLabel::Neu(AName, 1, ALeft, AOben, AWidth, AAlignment);
    label.Bold = true;
    label.Caption = AText;
    return label;
}
