/*
 * Builds the ledger dialog, checks what is typed and turns it into a FiltroRazao for Razao, whose
 * report goes to IMPRIME. Leaving the account, group, code or entity field runs its Exit handler,
 * which shows the name found or opens a search; the search writes its answer back into the fields
 * and labels. The flag conferindo_ is shared by these handlers and silences them while a search is
 * open. Dates are checked only on Ok, which leaves the dialog open for another ledger.
 */
#include "annual/review/qt/TFrmRazao.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "annual/review/PesquisaPlano.h"
#include "annual/review/qt/Teclas.h"
#include "annual/review/qt/Tfrmlocalizabalco.h"
#include "common/Funcoes.h"
#include "database/TDM.h"
#include "dialogs/TFrmPesquisa.h"
#include "platform/report/qt/ReportPrinter.h"
#include "platform/ui/UserInterface.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

const char* kAtencao = "Atenção";

// A date typed DD/MM/YYYY; blanks only mean no date. False for a date that does not exist.
bool LeData(const QLineEdit* e, std::optional<fb::Date>& d) {
    d.reset();
    // A masked field left blank still returns its separators, "//", so emptiness is judged by the
    // digits. 31/02/2024 has digits but no such day, and gives false.
    std::string digitos = SO_NUMEROS(S(e->text()));
    if (digitos.empty()) return true;
    QDate q = QDate::fromString(e->text().trimmed(), "dd/MM/yyyy");
    if (!q.isValid()) return false;
    d = fb::Date{q.year(), q.month(), q.day()};
    return true;
}

}  // namespace

TFrmRazao::TFrmRazao(TDM& dm, QWidget* pai) : QDialog(pai), dm_(dm) {
    setObjectName("FrmRazao");
    setWindowTitle("Impressão da Razão Patrimonial");
    IMPRIME = [this](const report::Report& r) { report::Preview(r, this); };
    auto* raiz = new QVBoxLayout(this);

    auto* conta = new QGroupBox("COD. PLANO", this);
    auto* lc = new QHBoxLayout(conta);
    dbbalco = new QLineEdit(conta);
    dbbalco->setInputMask(revisao_qt::MascaraConta(TDM::MASCARA_CONTA));
    btnconsulta = new QPushButton("...", conta);
    btnconsulta->setToolTip("Consulta tabela de Codigos Patrimoniais");
    Titco = new QLabel(conta);
    lc->addWidget(dbbalco);
    lc->addWidget(btnconsulta);
    lc->addWidget(Titco, 1);
    raiz->addWidget(conta);

    auto* periodo = new QGroupBox("ESCOLHA O PERIODO", this);
    auto* lp = new QHBoxLayout(periodo);
    de = new QLineEdit(periodo);
    ate = new QLineEdit(periodo);
    // In a Qt mask "0" allows a digit without requiring it, so blank and half-typed dates can be
    // left in the field; LeData judges them later.
    for (QLineEdit* d : {de, ate}) d->setInputMask("00/00/0000;_");
    lp->addWidget(new QLabel("De", periodo));
    lp->addWidget(de);
    lp->addWidget(new QLabel("Até", periodo));
    lp->addWidget(ate);
    lp->addStretch();
    raiz->addWidget(periodo);

    auto* vinc = new QGroupBox("Vinc Receita/Despesa", this);
    auto* lv = new QGridLayout(vinc);
    edVingrupo = new QLineEdit(vinc);
    edVinCodigo = new QLineEdit(vinc);
    LGRUPO = new QLabel(vinc);
    LCODIGO = new QLabel(vinc);
    btnconsultaPre = new QPushButton("...", vinc);
    lv->addWidget(new QLabel("Grupo", vinc), 0, 0);
    lv->addWidget(edVingrupo, 0, 1);
    lv->addWidget(btnconsultaPre, 0, 2);
    lv->addWidget(LGRUPO, 0, 3);
    lv->addWidget(new QLabel("Codigo", vinc), 1, 0);
    lv->addWidget(edVinCodigo, 1, 1);
    lv->addWidget(LCODIGO, 1, 3);
    lv->setColumnStretch(3, 1);
    raiz->addWidget(vinc);

    auto* ent = new QHBoxLayout;
    ent->addWidget(new QLabel("ENTIDADE:", this));
    editempresa = new QLineEdit(this);
    SpeedButton1 = new QPushButton("...", this);
    LABELEMPRESA = new QLabel("???", this);
    ent->addWidget(editempresa);
    ent->addWidget(SpeedButton1);
    ent->addWidget(LABELEMPRESA, 1);
    raiz->addLayout(ent);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnok = new QPushButton("Ok", this);
    btncancel = new QPushButton("Cancela", this);
    botoes->addWidget(btnok);
    botoes->addWidget(btncancel);
    raiz->addLayout(botoes);
    // Enter moves between the fields; it never presses a button of the dialog.
    for (QPushButton* b : {btnconsulta, btnconsultaPre, SpeedButton1, btnok, btncancel})
        b->setAutoDefault(false);

    for (QLineEdit* e : {dbbalco, de, ate}) new revisao_qt::FiltroNumerico(e, false, false);
    for (QLineEdit* e : {edVingrupo, edVinCodigo, editempresa}) {
        new revisao_qt::FiltroEnter(e, [this] { focusNextChild(); });
    }
    // Qt emits editingFinished on Enter or when the focus leaves, not on setText. Code that fills
    // the fields itself has to call the Exit handlers to get the labels filled.
    connect(dbbalco, &QLineEdit::editingFinished, this, [this] { dbbalcoExit(); });
    connect(btnconsulta, &QPushButton::clicked, this, [this] { btnconsultaClick(); });
    connect(edVingrupo, &QLineEdit::editingFinished, this, [this] { edVingrupoExit(); });
    connect(edVinCodigo, &QLineEdit::editingFinished, this, [this] { edVinCodigoExit(); });
    connect(btnconsultaPre, &QPushButton::clicked, this, [this] { btnconsultaPreClick(); });
    connect(editempresa, &QLineEdit::editingFinished, this, [this] { editempresaExit(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::string TFrmRazao::Conta() const { return SO_NUMEROS(S(dbbalco->text())); }

void TFrmRazao::PoeConta(const std::string& balco) {
    dbbalco->setText(Q(balco));
    // The mask may leave out what does not fit: the field then holds the digits it took.
    if (Conta() != SO_NUMEROS(balco)) {
        // The mask stays off from here on; Conta keeps working because it takes only the digits.
        dbbalco->setInputMask(QString());
        dbbalco->setText(Q(balco));
    }
}

void TFrmRazao::dbbalcoExit() {
    std::string codigo = Conta();
    // An empty account is a valid choice, meaning no condition on the account, so it opens no
    // search.
    if (codigo.empty() || conferindo_) return;
    revisao::ContaPlano c = revisao::CONTA_PLANO(dm_, codigo);
    if (c.achou && c.tipo == "S") {
        dm_.UI().Box(kAtencao, "Selecione uma conta, esse código é de um titulo!", ui::Icon::Warning);
        btnconsultaClick();
    } else if (c.achou) {
        Titco->setText(Q(c.titco));
    } else {
        btnconsultaClick();
    }
}

void TFrmRazao::btnconsultaClick() {
    // Opening the search takes the focus from the field, which fires editingFinished; without the
    // flag dbbalcoExit would check the same code again and open a second search.
    conferindo_ = true;
    {
        // A chart search already open is brought forward with what it holds (the entity of its balances);
        // only without one is a new one made. Either way it is freed once the user has answered.
        Tfrmlocalizabalco* aberta = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == "frmlocalizabalco" && (aberta = dynamic_cast<Tfrmlocalizabalco*>(w)))
                break;
        // A window found open is owned by this pointer too. Qt takes a deleted widget off its
        // parent's list, so the parent does not delete it again.
        std::unique_ptr<Tfrmlocalizabalco> pesquisa(aberta ? aberta : new Tfrmlocalizabalco(dm_, this));
        pesquisa->raise();
        if (pesquisa->exec() == QDialog::Accepted) {
            revisao::ContaPlano c = revisao::CONTA_PLANO(dm_, pesquisa->balco());
            if (c.achou) {
                PoeConta(c.balco);
                Titco->setText(Q(c.titco));
            }
            dbbalco->setFocus();
        }
    }
    // Lowered only after the inner block has destroyed the search window, so focus changes while
    // it closes are still ignored.
    conferindo_ = false;
}

void TFrmRazao::edVingrupoExit() {
    std::string g = S(edVingrupo->text().trimmed());
    if (conferindo_) return;
    if (g.empty()) {
        LGRUPO->clear();
        return;
    }
    revisao::NomeVinculo n = revisao::NOME_GRUPO(dm_, g);
    if (n.achou) {
        LGRUPO->setText(Q(n.nome));
        return;
    }
    dm_.UI().Box(kAtencao, "Não existem vinculos iniciando com " + g, ui::Icon::Warning);
    // Cleared before the search opens: if the user cancels, an earlier group's name would
    // otherwise remain and be copied by btnokClick into the report's filter.
    LGRUPO->clear();
    btnconsultaPreClick();
}

void TFrmRazao::edVinCodigoExit() {
    std::string g = S(edVingrupo->text().trimmed()), c = S(edVinCodigo->text().trimmed());
    if (conferindo_) return;
    if (c.empty()) {
        LCODIGO->clear();
        return;
    }
    // The code is looked up within the typed group, so the same code can have another name, or
    // none, under another group.
    revisao::NomeVinculo n = revisao::NOME_CODIGO(dm_, g, c);
    if (n.achou) {
        LCODIGO->setText(Q(n.nome));
        return;
    }
    dm_.UI().Box(
        kAtencao,
        "Não existem vinculos iniciando com grupo \"" + g + "\" and subgrupo iniciando com \"" + c + "\"",
        ui::Icon::Warning);
    LCODIGO->clear();
    btnconsultaPreClick();
}

void TFrmRazao::btnconsultaPreClick() {
    conferindo_ = true;
    {
        TFrmPesquisaVinculo pesquisa(dm_, this);
        // Accepting a search that holds no row changes nothing. Otherwise the four values come
        // from the same row, which keeps group, code and names consistent.
        if (pesquisa.exec() == QDialog::Accepted && pesquisa.Cds.Active() && !pesquisa.Cds.IsEmpty()) {
            edVingrupo->setText(Q(pesquisa.Cds["VINGRUPO"].AsString()));
            edVinCodigo->setText(Q(pesquisa.Cds["VINCODIGO"].AsString()));
            LGRUPO->setText(Q(pesquisa.Cds["VINGRUPONOME"].AsString()));
            LCODIGO->setText(Q(pesquisa.Cds["VINCODIGONOME"].AsString()));
        }
        edVingrupo->setFocus();
    }
    conferindo_ = false;
}

void TFrmRazao::editempresaExit() {
    std::string e = S(editempresa->text().trimmed());
    if (conferindo_) return;
    if (e.empty()) {
        LABELEMPRESA->clear();
        return;
    }
    revisao::NomeVinculo n = revisao::NOME_EMPRESA(dm_, e);
    // The label takes the look-up's name even when nothing was found; the search opened next
    // replaces it if the user picks an entity.
    LABELEMPRESA->setText(Q(n.nome));
    if (!n.achou) SpeedButton1Click();
}

void TFrmRazao::SpeedButton1Click() {
    conferindo_ = true;
    {
        TFrmPesquisaEmpresa pesquisa(dm_, this);
        if (pesquisa.exec() == QDialog::Accepted && pesquisa.Cds.Active() && !pesquisa.Cds.IsEmpty()) {
            editempresa->setText(Q(pesquisa.Cds["EMPRESA"].AsString()));
            LABELEMPRESA->setText(Q(pesquisa.Cds["NOME"].AsString()));
        }
        // The entity field may have been disabled from outside, and then it is not given the
        // focus.
        if (editempresa->isEnabled()) editempresa->setFocus();
    }
    conferindo_ = false;
}

void TFrmRazao::btnokClick() {
    revisao::FiltroRazao f;
    f.balco = Conta();
    f.empresa = S(editempresa->text().trimmed());
    if (!f.empresa.empty() && !E_NUMERICO(f.empresa)) {
        dm_.UI().Box(kAtencao, "Entidade inválida!", ui::Icon::Warning);
        return;
    }
    // LeData writes straight into the filter through these pointers. The first invalid date stops
    // the whole print and gets the focus back; a blank one leaves that end of the period open.
    for (auto [campo, data] : {std::pair{de, &f.de}, std::pair{ate, &f.ate}})
        if (!LeData(campo, *data)) {
            dm_.UI().Box(kAtencao, "Data inválida: " + S(campo->text()), ui::Icon::Warning);
            campo->setFocus();
            return;
        }
    f.vingrupo = S(edVingrupo->text().trimmed());
    f.vincodigo = S(edVinCodigo->text().trimmed());
    f.nomeGrupo = S(LGRUPO->text());
    f.nomeCodigo = S(LCODIGO->text());
    revisao::Razao razao(dm_);
    // The same filter selects the entries and describes them in the report, so the two must not
    // diverge. IMPRIME is called even when no account was found.
    IMPRIME(razao.RELATORIO(f, razao.LANCAMENTOS(f)));
}
