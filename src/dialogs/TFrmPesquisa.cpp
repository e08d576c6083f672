#include "dialogs/TFrmPesquisa.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "database/TDM.h"
#include "dialogs/TGrade.h"

namespace {
std::vector<ColunaGrade> Colunas(const DefinicaoPesquisa& def) {
    std::vector<ColunaGrade> c;
    for (auto& col : def.colunas) c.push_back({col.campo, col.titulo});
    return c;
}
}  // namespace

TFrmPesquisa::TFrmPesquisa(TDM& dm, const DefinicaoPesquisa& def, QWidget* pai)
    : QDialog(pai), Cds(def.classe, &dm.Conexao), dm_(dm) {
    setObjectName(QString(def.classe).mid(1));
    setWindowTitle(QString::fromUtf8(def.caption));
    Cds.SetCommandText(def.sql);
    auto* lay = new QVBoxLayout(this);
    corpo_ = new QVBoxLayout();
    lay->addLayout(corpo_);
    DBGrid1 = new Grade(Cds, Colunas(def), this, QColor(247, 222, 156));
    DBGrid1->setObjectName("DBGrid1");
    lay->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout();
    botoes->addStretch();
    BtnOk = new QPushButton(QString::fromUtf8(def.botaoOk), this);
    BtnCancela = new QPushButton(QString::fromUtf8(def.botaoCancela), this);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancela);
    lay->addLayout(botoes);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int l, int) { Seleciona(l); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int l, int, int, int) { Seleciona(l); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int l, int) {
        Seleciona(l);
        accept();
    });
    resize(640, 420);
}

TFrmPesquisa::~TFrmPesquisa() { Cds.Close(); }

void TFrmPesquisa::showEvent(QShowEvent* e) {
    // the opener may have opened it already (after replacing its statement)
    if (!Cds.Active()) Cds.Open();
    Recarrega();
    QDialog::showEvent(e);
}

void TFrmPesquisa::Recarrega() { DBGrid1->Recarrega(); }

void TFrmPesquisa::Seleciona(int linha) { DBGrid1->PosicionaDataSet(linha); }

TFrmlocalizaConvenio::TFrmlocalizaConvenio(TDM& dm, QWidget* pai) : TFrmPesquisa(dm, PESQUISA_CONVENIO(), pai) {
    delete DBGrid1;
    std::vector<ColunaGrade> c;
    for (auto& col : PESQUISA_CONVENIO().colunas) c.push_back({col.campo, col.titulo});
    for (auto& col : c)
        if (col.campo == "TIPO_R_C") col.calcula = [](data::DataSet& ds) { return TIPO_R_C(ds["TIPO"].AsInteger()); };
    DBGrid1 = new Grade(Cds, c, this, QColor(247, 222, 156));
    DBGrid1->setObjectName("DBGrid1");
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, DBGrid1, 1);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int l, int, int, int) { Seleciona(l); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int l, int) {
        Seleciona(l);
        accept();
    });
}

TFrmPesqFornecedor::TFrmPesqFornecedor(TDM& dm, QWidget* pai) : TFrmPesquisa(dm, PESQUISA_FORNECEDOR(), pai) {
    auto* linha = new QHBoxLayout();
    const char* nomes[] = {"&1- Código", "&2- Razão Social", "&3- Nome Fantasia", "&4- CNPJ/CPF"};
    auto* grupo = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        Opcoes[i] = new QRadioButton(QString::fromUtf8(nomes[i]), this);
        grupo->addButton(Opcoes[i], i);
        linha->addWidget(Opcoes[i]);
    }
    corpo_->addLayout(linha);
    auto* linha2 = new QHBoxLayout();
    Comeca = new QRadioButton(QString::fromUtf8("&4- Começa"), this);
    Contem = new QRadioButton(QString::fromUtf8("&5- Contém"), this);
    auto* grupo2 = new QButtonGroup(this);
    grupo2->addButton(Comeca);
    grupo2->addButton(Contem);
    Comeca->setChecked(true);
    EdPesquisa = new QLineEdit(this);
    auto* pesquisar = new QPushButton("&Pesquisar", this);
    linha2->addWidget(Comeca);
    linha2->addWidget(Contem);
    linha2->addWidget(EdPesquisa, 1);
    linha2->addWidget(pesquisar);
    corpo_->addLayout(linha2);
    Status = new QLabel(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(Status);
    connect(grupo, &QButtonGroup::idClicked, this, [this](int id) {
        Comeca->setEnabled(id != 0);
        Contem->setEnabled(id != 0);
    });
    connect(pesquisar, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(EdPesquisa, &QLineEdit::returnPressed, this, [this] { Pesquisar(); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { AtualizaStatus(); });
    int op = LE_OPCAO_FORNECEDOR(dm_.ExeFolder());
    Opcoes[op]->setChecked(true);
    Comeca->setEnabled(op != 0);
    Contem->setEnabled(op != 0);
}

TFrmPesqFornecedor::~TFrmPesqFornecedor() {
    try {
        GRAVA_OPCAO_FORNECEDOR(dm_.ExeFolder(), Opcao());
    } catch (...) {
        dm_.AppException(std::current_exception());
    }
}

int TFrmPesqFornecedor::Opcao() const {
    for (int i = 0; i < 4; ++i)
        if (Opcoes[i]->isChecked()) return i;
    return 0;
}

void TFrmPesqFornecedor::Pesquisar() {
    PESQUISA_FORNECEDORES(Cds, Opcao(), Contem->isChecked(), EdPesquisa->text().toStdString());
    Recarrega();
    DBGrid1->setFocus();
    AtualizaStatus();
}

void TFrmPesqFornecedor::AtualizaStatus() {
    if (!Cds.Active()) return;
    Status->setText(QString::fromStdString(" Registro " + std::to_string(Cds.IsEmpty() ? 0 : Cds.RecNo()) + " de " +
                                           std::to_string(Cds.RecordCount())));
}
