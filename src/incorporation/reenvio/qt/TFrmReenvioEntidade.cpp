/*
 * Carries the choices between the window's widgets and the ReenvioEntidade object that checks them
 * and does the run. The handlers copy month and typed code into that object, call it, then bring
 * its answer back as label text, keyboard focus or an opened look-up. An entity becomes chosen
 * either by leaving the edit with a code on offer or by picking a row in the look-up. The log
 * panel is shared: it sits in this window and the run holds a reference to it.
 */
#include "incorporation/reenvio/qt/TFrmReenvioEntidade.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

#include "common/Funcoes.h"
#include "common/qt/PainelLogGeracao.h"
#include "database/TDM.h"
#include "dialogs/TFrmPesquisa.h"
#include "incorporation/qt/TFrmCarregaXML.h"
#include "incorporation/reenvio/qt/TFrmRelacionaReenvio.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TFrmReenvioEntidade::TFrmReenvioEntidade(TDM& dm, QWidget* pai) : QDialog(pai), dm_(dm) {
    setObjectName("FrmReenvioEntidade");
    setModal(true);
    resize(720, 520);
    auto* geral = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(
        QString::fromUtf8("Reenvio dos Cadastros Contábeis das Entidades (Exceto Prefeitura)"), this);
    QFont f = cabecalho->font();
    f.setBold(true);
    cabecalho->setFont(f);
    geral->addWidget(cabecalho);

    auto* escolhas = new QHBoxLayout;
    escolhas->addWidget(new QLabel(QString::fromUtf8("Mês de Referência"), this));
    RzMes = new QComboBox(this);
    RzMes->setObjectName("RzMes");
    // The list position is handed on as the month, so the order of the items matters: "Janeiro" is
    // index 0 and month code 1, the thirteenth item is index 12 and code 13.
    for (const std::string& m : reenvio::ReenvioEntidade::ITENS_MES()) RzMes->addItem(Q(m));
    // Starts with no month; -1 is also the value ReenvioEntidade uses for an unchosen month.
    RzMes->setCurrentIndex(-1);
    escolhas->addWidget(RzMes);
    escolhas->addWidget(new QLabel("Entidade", this));
    editempresa = new QLineEdit(this);
    editempresa->setObjectName("editempresa");
    editempresa->setMaximumWidth(80);
    escolhas->addWidget(editempresa);
    btnconsultaPre = new QToolButton(this);
    btnconsultaPre->setObjectName("btnconsultaPre");
    btnconsultaPre->setText("...");
    escolhas->addWidget(btnconsultaPre);
    labelempresa = new QLabel(this);
    labelempresa->setObjectName("labelempresa");
    escolhas->addWidget(labelempresa, 1);
    geral->addLayout(escolhas);

    AparenciaLog aparencia;
    log_ = new PainelLogGeracao(dm, aparencia, this);
    geral->addWidget(log_, 1);
    // Created after the log panel, whose reference it keeps. On destruction this member goes first
    // and the panel later, with the window's other child widgets, so the reference outlives its
    // user.
    reenvio_ = std::make_unique<reenvio::ReenvioEntidade>(dm, *log_);

    auto* botoes = new QHBoxLayout;
    btngerar = new QPushButton("Gerar arquivos", this);
    btngerar->setObjectName("btngerar");
    RzBitBtn2 = new QPushButton("Carrega XML Entidades", this);
    RzBitBtn2->setObjectName("RzBitBtn2");
    RzBitBtn3 = new QPushButton("Relaciona Cadastros", this);
    RzBitBtn3->setObjectName("RzBitBtn3");
    botoes->addWidget(btngerar);
    botoes->addStretch(1);
    botoes->addWidget(RzBitBtn2);
    botoes->addWidget(RzBitBtn3);
    geral->addLayout(botoes);

    connect(btnconsultaPre, &QToolButton::clicked, this, [this] { btnconsultaPreClick(); });
    connect(editempresa, &QLineEdit::editingFinished, this, [this] { editempresaExit(); });
    connect(btngerar, &QPushButton::clicked, this, [this] { btngerarClick(); });
    connect(RzBitBtn2, &QPushButton::clicked, this, [this] { RzBitBtn2Click(); });
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
}

TFrmReenvioEntidade::~TFrmReenvioEntidade() = default;

void TFrmReenvioEntidade::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; only a show asked for by the program sets the title.
    if (!e->spontaneous()) FormShow();
}

void TFrmReenvioEntidade::FormShow() { setWindowTitle(Q("Gerador XML Audesp (Vrs: " + VERSAO_EXE() + ")")); }

void TFrmReenvioEntidade::Mostra() {
    editempresa->setText(Q(reenvio_->editempresa));
    labelempresa->setText(Q(reenvio_->labelempresa));
}

void TFrmReenvioEntidade::btnconsultaPreClick() {
    TFrmPesquisaEmpresa pesquisa(dm_, this);
    pesquisa.Cds.Close();
    // The look-up's own statement is replaced before it is shown, so that only the entities
    // offered for a resend can be picked.
    pesquisa.Cds.SetCommandText(reenvio::ReenvioEntidade::SQL_ENTIDADES());
    pesquisa.Cds.Open();
    // Cancelling, or accepting an empty list, leaves the previous choice and both texts as they
    // were.
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.Cds.Active() && !pesquisa.Cds.IsEmpty()) {
        reenvio_->EscolheEntidade(pesquisa.Cds["EMPRESA"].AsString(), pesquisa.Cds["NOME"].AsString());
        Mostra();
    }
    if (editempresa->isEnabled()) editempresa->setFocus();
}

void TFrmReenvioEntidade::editempresaExit() {
    // The look-up opened from here takes the focus away from the edit again: one check at a time.
    if (conferindo_) return;
    conferindo_ = true;
    reenvio_->editempresa = editempresa->text().toStdString();
    bool achou = reenvio_->editempresaExit();
    labelempresa->setText(Q(reenvio_->labelempresa));
    // An unknown code leads straight to the look-up. If that is cancelled, the typed code stays in
    // the edit while the label remains empty.
    if (!achou) btnconsultaPreClick();
    conferindo_ = false;
}

reenvio::ReenvioEntidade::Resultado TFrmReenvioEntidade::btngerarClick() {
    // The run reads its own fields and not the widgets, so both are copied again here. The
    // entity's code itself is set only by editempresaExit or the look-up.
    reenvio_->RzMes = RzMes->currentIndex();
    reenvio_->editempresa = editempresa->text().toStdString();
    auto r = reenvio_->btngerarClick();
    if (r == reenvio::ReenvioEntidade::Resultado::FocoEntidade) editempresa->setFocus();
    if (r == reenvio::ReenvioEntidade::Resultado::FocoMes) {
        RzMes->setFocus();
        RzMes->showPopup();
    }
    return r;
}

void TFrmReenvioEntidade::RzBitBtn2Click() {
    TFrmCarregaXML carga(dm_, this);
    // Has to be set before exec, which returns only once the loader is closed.
    carga.Carga().CADASTRO = "S";
    carga.exec();
}

void TFrmReenvioEntidade::RzBitBtn3Click() {
    TFrmRelacionaReenvio relaciona(dm_, this);
    relaciona.exec();
}
