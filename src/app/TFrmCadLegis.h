// "Acerto de Legislação": the legislation window of the planning documents. The entry creates it hidden right
// after the main window; its content comes with the planning windows.
#pragma once

#include <QWidget>

class TFrmCadLegis : public QWidget {
public:
    // principal: the main window, which owns it and on which it is centred when shown.
    explicit TFrmCadLegis(QWidget* principal);

protected:
    void showEvent(QShowEvent* e) override;
};
