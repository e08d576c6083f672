/*
 * Lets the user choose the entity for a generating run, by typing its code or through a look-up
 * dialog. Leaving the code field runs editempresaExit, which asks motor_ whether the code may be
 * chosen: a permitted one goes to Mostra, an empty one to Limpa, and a refused one clears the
 * choice and opens the look-up. Mostra and Limpa both report through AoMudar, and neither changes
 * the text in the code field.
 */
#include "common/qt/EscolhaEntidade.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/qt/PartesJanelaGeracao.h"
#include "database/TDM.h"
#include "dialogs/TFrmPesquisa.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

EscolhaEntidade::EscolhaEntidade(TDM& dm, ExecucaoGeracao& motor, QWidget* pai)
    : QWidget(pai), dm_(dm), motor_(motor) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);

    PnEntidade = Painel(this, "PnEntidade");
    PnEntidade->layout()->addWidget(new QLabel("Entidade", PnEntidade));
    editempresa = new QLineEdit(PnEntidade);
    editempresa->setObjectName("editempresa");
    editempresa->setFixedWidth(60);
    // Digits only, but empty text is acceptable too: QLineEdit emits editingFinished only for
    // acceptable input, and editempresaExit needs that signal on an empty field to clear the
    // choice.
    editempresa->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), editempresa));
    editempresa->installEventFilter(this);
    PnEntidade->layout()->addWidget(editempresa);
    btnconsultaPre = new QToolButton(PnEntidade);
    btnconsultaPre->setObjectName("btnconsultaPre");
    btnconsultaPre->setText("...");
    btnconsultaPre->setToolTip("Consulta tabela de Vinculos");
    PnEntidade->layout()->addWidget(btnconsultaPre);
    labelempresa = new QLabel(PnEntidade);
    labelempresa->setObjectName("labelempresa");
    PnEntidade->layout()->addWidget(labelempresa);
    PnEntidade->hide();
    lay->addWidget(PnEntidade);

    pnlNENTIDADE = Painel(this, "pnlNENTIDADE");
    NENTIDADE = new QLabel(pnlNENTIDADE);
    NENTIDADE->setObjectName("NENTIDADE");
    QFont negrito = NENTIDADE->font();
    negrito.setBold(true);
    NENTIDADE->setFont(negrito);
    pnlNENTIDADE->layout()->addWidget(NENTIDADE);
    pnlNENTIDADE->hide();
    lay->addWidget(pnlNENTIDADE);

    connect(editempresa, &QLineEdit::editingFinished, this, [this] { editempresaExit(); });
    connect(btnconsultaPre, &QToolButton::clicked, this, [this] { btnconsultaPreClick(); });
}

void EscolhaEntidade::Limpa() {
    pnlNENTIDADE->hide();
    NENTIDADE->clear();
    labelempresa->clear();
    if (AoMudar) AoMudar("");
}

void EscolhaEntidade::Mostra(const EntidadeEscolhida& e) {
    if (AoMudar) AoMudar(e.codigo);
    labelempresa->setText(Q(e.codigo + " " + e.nome));
    NENTIDADE->setText(Q(e.codigo + " " + e.nome));
    pnlNENTIDADE->show();
}

void EscolhaEntidade::editempresaExit() {
    // The look-up takes the focus from the field, which can emit editingFinished again; without
    // this flag the same refused code would open a second look-up over the first.
    if (conferindo_) return;
    std::string codigo = editempresa->text().trimmed().toStdString();
    if (codigo.empty()) {
        Limpa();
        return;
    }
    if (std::optional<EntidadeEscolhida> e = motor_.ENTIDADE_PERMITIDA(codigo)) {
        Mostra(*e);
        return;
    }
    // Cleared before the look-up opens, so cancelling it leaves no entity chosen instead of the
    // previous one.
    Limpa();
    conferindo_ = true;
    btnconsultaPreClick();
    conferindo_ = false;
    editempresa->setFocus();
}

void EscolhaEntidade::btnconsultaPreClick() {
    TFrmPesquisaEmpresa pesquisa(dm_, window());
    pesquisa.Cds.SetCommandText(ExecucaoGeracao::SQL_ENTIDADES);
    pesquisa.Cds.Open();
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.Cds.Active() && !pesquisa.Cds.IsEmpty()) {
        // The picked row goes to Mostra without a call to ENTIDADE_PERMITIDA, so the rows of
        // SQL_ENTIDADES alone decide what can be picked here.
        EntidadeEscolhida e{pesquisa.Cds["EMPRESA"].AsString(), pesquisa.Cds["NOME"].AsString()};
        editempresa->setText(Q(e.codigo));
        Mostra(e);
    }
    if (editempresa->isEnabled()) editempresa->setFocus();
}

bool EscolhaEntidade::eventFilter(QObject* o, QEvent* e) {
    if (o == editempresa && e->type() == QEvent::KeyPress) {
        int tecla = static_cast<QKeyEvent*>(e)->key();
        // Returning true keeps the key from the line edit, so on Enter editingFinished comes from
        // the focus loss that focusNextChild causes.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
