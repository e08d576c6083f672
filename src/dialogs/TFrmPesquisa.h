// The look-up dialogs: a read-only dataset of their own over the connection, a grid, OK and cancel. The opener
// may replace the statement before showing the dialog and reads named fields of Cds at its current row when
// the result is OK.
#pragma once

#include <QDialog>

#include "dialogs/Pesquisas.h"
#include "platform/data/DataSet.h"

class Grade;
class QLineEdit;
class QRadioButton;
class QLabel;
class QPushButton;
class TDM;

class TFrmPesquisa : public QDialog {
public:
    TFrmPesquisa(TDM& dm, const DefinicaoPesquisa& def, QWidget* pai = nullptr);
    ~TFrmPesquisa() override;

    data::DataSet Cds;
    Grade* DBGrid1 = nullptr;
    QPushButton *BtnOk = nullptr, *BtnCancela = nullptr;

    // Moves the dataset to a row of the grid (what a click does).
    void Seleciona(int linha);
    // Reads the dataset into the grid again (after a search).
    void Recarrega();

protected:
    void showEvent(QShowEvent* e) override;
    TDM& dm_;
    class QVBoxLayout* corpo_;
};

class TFrmPesquisaEmpresa : public TFrmPesquisa {
public:
    explicit TFrmPesquisaEmpresa(TDM& dm, QWidget* pai = nullptr) : TFrmPesquisa(dm, PESQUISA_EMPRESA(), pai) {}
};
class TFrmlocalizaConvenio : public TFrmPesquisa {
public:
    explicit TFrmlocalizaConvenio(TDM& dm, QWidget* pai = nullptr);
};
class TFrmlocalizaConvenioAditamento : public TFrmPesquisa {
public:
    explicit TFrmlocalizaConvenioAditamento(TDM& dm, QWidget* pai = nullptr)
        : TFrmPesquisa(dm, PESQUISA_ADITAMENTO_CONVENIO(), pai) {}
};
class TFrmLocalizaContratoAditamento : public TFrmPesquisa {
public:
    explicit TFrmLocalizaContratoAditamento(TDM& dm, QWidget* pai = nullptr)
        : TFrmPesquisa(dm, PESQUISA_ADITAMENTO_CONTRATO(), pai) {}
};

class TFrmPesqFornecedor : public TFrmPesquisa {
public:
    explicit TFrmPesqFornecedor(TDM& dm, QWidget* pai = nullptr);
    ~TFrmPesqFornecedor() override;
    QLineEdit* EdPesquisa;
    QRadioButton* Opcoes[4];
    QRadioButton *Comeca, *Contem;
    QLabel* Status;
    void Pesquisar();
    int Opcao() const;

private:
    void AtualizaStatus();
};
