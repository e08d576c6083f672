// The entity choice of the generating windows (monthly and annual): the editor of the entity's code with its
// look-up and name ("PnEntidade"), and the chosen entity's line ("pnlNENTIDADE"). A code typed that may not
// be chosen opens the look-up; Enter and the arrows move the focus as in the other fields.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "common/ExecucaoGeracao.h"

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class TDM;

class EscolhaEntidade : public QWidget {
  public:
    // motor answers which entities may be chosen; the window's own code of the entity follows AoMudar.
    EscolhaEntidade(TDM& dm, ExecucaoGeracao& motor, QWidget* pai);

    QFrame* PnEntidade;
    QLineEdit* editempresa;
    QToolButton* btnconsultaPre;
    QLabel* labelempresa;
    QFrame* pnlNENTIDADE;
    QLabel* NENTIDADE;
    // The chosen entity's code (empty: none) each time it changes.
    std::function<void(const std::string& codigo)> AoMudar;

    void Limpa();
    void Mostra(const EntidadeEscolhida& e);
    void editempresaExit();
    void btnconsultaPreClick();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    TDM& dm_;
    ExecucaoGeracao& motor_;
    bool conferindo_ = false;  // the entity is being checked (the look-up takes the focus meanwhile)
};
