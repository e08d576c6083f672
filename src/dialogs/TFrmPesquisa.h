// The look-up dialogs: a read-only dataset of their own over the connection, a grid, OK and cancel. The opener
// may replace the statement before showing the dialog and reads named fields of Cds at its current row when
// the result is OK.
#pragma once

#include <QDialog>

#include "dialogs/Pesquisas.h"
#include "dialogs/TGrade.h"
#include "platform/data/DataSet.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
class TDM;

class TFrmPesquisa : public QDialog {
public:
    // colunas: the grid's columns when they are not just the definition's (a column worked out from the row).
    TFrmPesquisa(TDM& dm, const DefinicaoPesquisa& def, QWidget* pai = nullptr, std::vector<ColunaGrade> colunas = {});
    ~TFrmPesquisa() override;

    data::DataSet Cds;
    Grade* DBGrid1 = nullptr;
    QPushButton *BtnOk = nullptr, *BtnCancela = nullptr;
    // The navigation buttons of the dialogs that have them (null in the others).
    QToolButton *BtnPrimeiro = nullptr, *BtnAnterior = nullptr, *BtnProximo = nullptr, *BtnUltimo = nullptr;

    // Moves the dataset to a row of the grid (what a click does).
    void Seleciona(int linha);
    // Reads the dataset into the grid again (after a search).
    void Recarrega();

protected:
    void showEvent(QShowEvent* e) override;
    // A filter field of a search panel: a label and an edit on the panel's grid; Enter searches.
    QLineEdit* Campo(class QGridLayout* painel, int linha, int coluna, const char* rotulo, const char* nome);
    // Leaving an entity field with a code that is not in TABEMPRESA opens the entity look-up.
    void ConfereEntidade(QLineEdit* entidade);
    // Leaving a group or code field of application with a text that begins no group (or group and code)
    // opens the look-up of application codes, which fills both (and the names, when there are labels for
    // them); avisa: tell the user first.
    void ConfereVinculo(QLineEdit* grupo, QLineEdit* codigo, bool avisa, QLabel* nomeGrupo = nullptr,
                        QLabel* nomeCodigo = nullptr);
    // What Enter and "&Procurar" run (none in the plain look-ups).
    virtual void Procurar() {}
    bool eventFilter(QObject* o, QEvent* e) override;

    TDM& dm_;
    QVBoxLayout* corpo_;
    QPushButton* procurarPadrao_ = nullptr;  // made the default button again when a search field is entered
    bool setasNavegam_ = false;              // the arrow keys move to the next and the previous filter field
    bool conferindo_ = false;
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

protected:
    void Procurar() override { Pesquisar(); }

private:
    void AtualizaStatus();
};

// The application codes as a tree of groups and their codes.
class TFrmPesquisaVinculo : public TFrmPesquisa {
public:
    explicit TFrmPesquisaVinculo(TDM& dm, QWidget* pai = nullptr);
    QTreeWidget* Arvore;
    // Builds the tree from the dataset (each time the dialog is shown).
    void CARREGA();
    // The selected node: a code moves the dataset to its row, a group selects its first code.
    void PEGA();

protected:
    void showEvent(QShowEvent* e) override;
};

// Bank accounts.
class TFrmpesqconta : public TFrmPesquisa {
public:
    explicit TFrmpesqconta(TDM& dm, QWidget* pai = nullptr);
    QLineEdit *EdEntidade, *EdConta, *EdContaCompleta, *EdRecurso, *EdBanco, *EdGrupo, *EdCodigo, *EdCodPatrimonial;
    QLabel *LbNomeGrupo, *LbNomeCodigo;
    CheckList* ENS;
    QRadioButton *RbTodas, *RbAbertas, *RbEncerradas;
    QPushButton* BtnProcurar;
    // 99: OK takes a closed account without asking.
    int Tag = 0;
    void Procurar() override;
    FiltroConta Filtro() const;
    void accept() override;
};

// Commitments.
class TfrmlocalizaEmpenho : public TFrmPesquisa {
public:
    explicit TfrmlocalizaEmpenho(TDM& dm, QWidget* pai = nullptr);
    QLineEdit *EdPedido, *EdNEmp, *EdReserva, *EdHistorico, *EdPlanoConta, *EdProcesso, *EdVinGrupo, *EdVinCodigo,
        *EdData, *EdEntidade, *EdFicha, *EdLocal, *EdFuncional, *EdCatec, *EdFornecedor, *EdCodF, *EdTipo;
    CheckList* LISTAEMP;
    QCheckBox *ChkPagos, *ChkAPagar, *ChkOrcamentaria, *ChkRestos, *ChkExtras;
    QLabel *LbEncontrados, *LbEmpenhado, *LbPago;
    QPushButton* BtnProcurar;
    void Procurar() override;
    FiltroEmpenho Filtro() const;

protected:
    void showEvent(QShowEvent* e) override;
};

// Contracts.
class TfrmPesqContratos : public TFrmPesquisa {
public:
    explicit TfrmPesqContratos(TDM& dm, QWidget* pai = nullptr);
    QLineEdit *EdNumero, *EdAssinatura, *EdPublicacao, *EdObjeto;
    QLabel* LbRegistros;
    QPushButton* BtnProcurar;
    void Procurar() override;
};
