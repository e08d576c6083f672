// The look-ups of the plan's programs ("Programas") and actions ("Ações"), used to mark planning registers
// for resending. After an OK result the opener reads PROGRAMA (or PROJATIV) of Cds.
#pragma once

#include "dialogs/PesquisaPlanejamento.h"
#include "dialogs/TFrmPesquisa.h"

class TFrmPesqPlano : public TFrmPesquisa {
  public:
    TFrmPesqPlano(TDM& dm, PesquisaPlano qual, QWidget* pai);
    QRadioButton *RbCodigo = nullptr, *RbDescricao = nullptr;
    QLineEdit* EdtCampo = nullptr;
    QPushButton* btnloc = nullptr;
    void btnlocClick();

  protected:
    // Enter in the search field: search, then go to the grid.
    void Procurar() override;

  private:
    PesquisaPlano qual_;
};

class TFrmPesqPrograma : public TFrmPesqPlano {
  public:
    explicit TFrmPesqPrograma(TDM& dm, QWidget* pai = nullptr)
        : TFrmPesqPlano(dm, PesquisaPlano::Programas, pai) {}
};

class TFrmPesqProjativ : public TFrmPesqPlano {
  public:
    explicit TFrmPesqProjativ(TDM& dm, QWidget* pai = nullptr)
        : TFrmPesqPlano(dm, PesquisaPlano::Acoes, pai) {}
};
