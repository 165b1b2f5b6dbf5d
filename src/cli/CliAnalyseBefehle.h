#pragma once

#include <QStringList>

// vusk-cli commands that evaluate a data file: category usage and the chart series.
int KategorienBefehl(const QStringList &args);
int DiagrammBefehl(const QStringList &args);
