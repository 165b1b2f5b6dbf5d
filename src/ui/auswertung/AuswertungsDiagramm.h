#pragma once

#include <QWidget>

class QBarSet;
class QChart;
class QChartView;
class QLineSeries;
struct TAuswertungsTabelle;
struct TVermoegen;

// The charts below the yearly table: the year's income and expenses per month as bars, and the
// node's net worth at every month end over all years of the book as a line.
class TAuswertungsDiagramm : public QWidget
{
    Q_OBJECT

public:
    explicit TAuswertungsDiagramm(QWidget *parent = nullptr);

    void zeige(const TAuswertungsTabelle &ATabelle, const TVermoegen &AVermoegen);
    void leeren();

    QChart *monate() const { return FMonate; }
    QChart *vermoegen() const { return FVermoegen; }

private:
    QChart *FMonate;
    QChart *FVermoegen;
    QBarSet *FEinnahmen;
    QBarSet *FAusgaben;
    QLineSeries *FWerte;
};
