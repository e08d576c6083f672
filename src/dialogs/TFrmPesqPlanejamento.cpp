/*
 * Builds one search dialog that serves programs and actions alike, with the PesquisaPlano value
 * deciding the base definition, the labels and the query. A search takes the typed text through
 * PESQUISA_PLANO into the inherited dataset, and Recarrega then brings the rows to the grid.
 */
#include "dialogs/TFrmPesqPlanejamento.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmPesqPlano::TFrmPesqPlano(TDM& dm, PesquisaPlano qual, QWidget* pai)
    : TFrmPesquisa(dm, qual == PesquisaPlano::Programas ? PESQUISA_PROGRAMAS() : PESQUISA_ACOES(), pai),
      qual_(qual) {
    const bool programas = qual == PesquisaPlano::Programas;
    corpo_->addWidget(
        new QLabel(QString::fromUtf8(programas ? "Pesquisa de Programas" : "Pesquisa de Ações"), this));
    auto* linha = new QHBoxLayout();
    RbCodigo = new QRadioButton(programas ? "Programa" : "Projativ", this);
    RbDescricao = new QRadioButton(QString::fromUtf8("Descrição"), this);
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(RbCodigo);
    grupo->addButton(RbDescricao);
    RbCodigo->setChecked(true);
    EdtCampo = new QLineEdit(this);
    EdtCampo->setObjectName("EdtCampo");
    btnloc = new QPushButton("&Localizar", this);
    linha->addWidget(RbCodigo);
    linha->addWidget(RbDescricao);
    linha->addWidget(EdtCampo, 1);
    linha->addWidget(btnloc);
    corpo_->addLayout(linha);
    // What is typed is searched in upper case.
    connect(EdtCampo, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText sends the cursor to the end, so its place is kept and put back for typing in
        // mid-word. setText does not emit textEdited, so this handler does not call itself.
        const int pos = EdtCampo->cursorPosition();
        EdtCampo->setText(t.toUpper());
        EdtCampo->setCursorPosition(pos);
    });
    connect(btnloc, &QPushButton::clicked, this, [this] { btnlocClick(); });
    EdtCampo->installEventFilter(this);
}

void TFrmPesqPlano::btnlocClick() {
    PESQUISA_PLANO(Cds, qual_, RbCodigo->isChecked(), EdtCampo->text().toStdString());
    Recarrega();
}

void TFrmPesqPlano::Procurar() {
    btnlocClick();
    // With the focus on the grid, the next Enter takes the row.
    DBGrid1->setFocus();
}
