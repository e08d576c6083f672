// The wait window shown during one long step: borderless, always on top, centred on the screen, a little
// transparent, with the step text the caller sets.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

class TFrmAguarde : public QWidget {
public:
    explicit TFrmAguarde(QWidget* owner = nullptr);
    QLabel* Label1;         // the step ("Calculando..." until the caller sets it)
    QLabel* label_detalhe;  // a detail under the step
    QLabel* LARQ;
    QProgressBar* progresso;  // hidden; 0 to 100
};
