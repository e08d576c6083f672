/*
 * Shows the export dialog, where a workbook path is typed or chosen and then passed to motor_. The
 * constructor builds the widgets and connects both buttons to their click methods. The path lives
 * only in edfile, which the file dialog writes and the export reads. The dialog owns the Planilha
 * that motor_ works with, while dm_ is borrowed and must outlive it.
 */
#include "dialogs/exporta/TFrmExportaEntidade.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/TDM.h"
#include "dialogs/ConfiguracaoAudesp.h"
#include "dialogs/exporta/PlanilhaCalc.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/qt/QtUi.h"

// planilha_ must be declared before motor_ in the class: members are initialised in declaration
// order, and motor_ is built from *planilha_. A null planilha is replaced by a PlanilhaCalc with
// default options, so the pointer is set by then.
TFrmExportaEntidade::TFrmExportaEntidade(TDM& dm, QWidget* pai, std::unique_ptr<Planilha> planilha)
    : QDialog(pai),
      dm_(dm),
      planilha_(planilha ? std::move(planilha) : std::make_unique<PlanilhaCalc>()),
      motor_(dm, *planilha_) {
    setObjectName("FrmExportaEntidade");
    setWindowTitle(QString::fromUtf8("Exportar Entidades Contábeis para Planilha AUDESP"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(
        QString::fromUtf8("Planilha AUDESP para cadastro da Entidades/Unidades Orçamentárias e Unidades Executoras"), this));
    auto* linha = new QHBoxLayout();
    edfile = new QLineEdit(this);
    edfile->setObjectName("edfile");
    BtnArquivo = new QPushButton("...", this);
    BtnArquivo->setFixedWidth(30);
    // Buttons in a QDialog are auto-default, so Enter in the edit would press one of them; with
    // this off here and on BtnExportar, Enter starts neither.
    BtnArquivo->setAutoDefault(false);
    linha->addWidget(edfile, 1);
    linha->addWidget(BtnArquivo);
    lay->addLayout(linha);
    lay->addWidget(new QLabel(ui::TextoQt("Clique em \"Exportar para Planilha\" para  exportar as entidades \rpara "
                                          "planilha do tribunal especificada acima."),
                              this));

    auto* painel = new QFrame(this);
    painel->setFrameShape(QFrame::StyledPanel);
    auto* layPainel = new QVBoxLayout(painel);
    layPainel->addWidget(
        new QLabel(QString::fromUtf8("Caso ainda não tenha a planilha, clique abaixo para efetuar o download:"), painel));
    // The address is a setting of the installation; the system's web browser opens it.
    QString endereco = QString::fromStdString(ConfiguracaoAudesp(dm_).ENDERECO_PLANILHA()).toHtmlEscaped();
    lblDownload = new QLabel(painel);
    lblDownload->setObjectName("lblDownload");
    lblDownload->setTextFormat(Qt::RichText);
    // Rich text needs the escaped address, and an empty one leaves the label blank instead of
    // showing a link to nowhere.
    lblDownload->setText(endereco.isEmpty() ? QString() : "<a href=\"" + endereco + "\">" + endereco + "</a>");
    lblDownload->setOpenExternalLinks(true);
    layPainel->addWidget(lblDownload);
    lay->addWidget(painel);

    lay->addWidget(new QLabel(
        ui::TextoQt("Obs: Caso a Unidade Orçamentária seja também Unidade Executora a mesma não precisara ser informada "
                    "\rnovamente como Unidade Executora bastando informa-la na Unidade Orçamentária. Portanto, caso a "
                    "Unidade \rOrçamentária se repetir como Unidade Executora, a mesma não será exportada para a "
                    "planilha, \rpois não é necessário. "),
        this));
    BtnExportar = new QPushButton("Exportar para Planilha", this);
    BtnExportar->setObjectName("BtnExportar");
    BtnExportar->setAutoDefault(false);
    lay->addWidget(BtnExportar, 0, Qt::AlignRight);

    connect(BtnArquivo, &QPushButton::clicked, this, [this] { BtnArquivoClick(); });
    connect(BtnExportar, &QPushButton::clicked, this, [this] { BtnExportarClick(); });
}

// Members go in reverse order, motor_ before planilha_, so the Planilha outlasts the object that
// was built on it.
TFrmExportaEntidade::~TFrmExportaEntidade() = default;

void TFrmExportaEntidade::BtnArquivoClick() {
    // The court's file ends in ".XLS" or ".xls": both are offered (names are case-sensitive here).
    std::string arquivo = dm_.UI().OpenFile("", "Planilha Excel|*.XLS *.xls", "");
    // An empty answer means no file was chosen, and a path already in the edit stays.
    if (!arquivo.empty()) edfile->setText(QString::fromStdString(arquivo));
}

// The text is read at the click, so a path typed by hand counts like a chosen one. It is passed on
// as it stands, even when empty.
void TFrmExportaEntidade::BtnExportarClick() { motor_.EXPORTA(edfile->text().toStdString()); }
