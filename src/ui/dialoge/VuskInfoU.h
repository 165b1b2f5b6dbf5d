#pragma once

#include <QDialog>
#include <QUrl>

class QLabel;
class TWelt;

// Program name, version, about text, the licences of the libraries and the maker's web address.
// Run: TFormInfo dlg(Welt(), this); dlg.Execute("Vusk V " + TWelt::VersionsName());
class TFormInfo : public QDialog
{
    Q_OBJECT

public:
    // The web address is the setting "Webadresse" of the world's settings store.
    explicit TFormInfo(TWelt &AWelt, QWidget *parent = nullptr);

    void Execute(const QString &ACaption);

    // An address opens only when it parses and its scheme is http or https; otherwise it is
    // shown as plain text.
    static QUrl LinkZiel(const QString &AAdresse);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zeigeAdresse(const QString &AAdresse, bool AHervorgehoben);

    QLabel *lCaption;
    QLabel *hlQuendrix;
    QString FAdresse;
    QUrl FZiel;
};
