/*
 * Shows a generation log as it grows: a tree row for each log line, a red text box of errors, a
 * label for the current file and two progress bars. The protected overrides are the log's
 * notifications; several get only a row index or nothing and read the state back from Linhas(),
 * Secao(), Total() or ArquivoAtual(), so that state must be up to date before they are called.
 * They touch widgets directly and therefore have to run on the GUI thread.
 */
#include "common/qt/PainelLogGeracao.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/report/qt/ReportPrinter.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// The legend calls this with 0 to 3, so each text in AparenciaLog::legenda must stand at the index
// equal to its image constant. Any value without a case of its own gets the critical icon.
QIcon PainelLogGeracao::Icone(int imagem) {
    QStyle* s = QApplication::style();
    switch (imagem) {
        case IMAGEM_ERRO:
            return s->standardIcon(QStyle::SP_MessageBoxWarning);
        case IMAGEM_GERADO:
            return s->standardIcon(QStyle::SP_DialogApplyButton);
        case IMAGEM_PREENCHENDO:
            return s->standardIcon(QStyle::SP_BrowserReload);
        default:
            return s->standardIcon(QStyle::SP_MessageBoxCritical);
    }
}

PainelLogGeracao::PainelLogGeracao(TDM& dm, const AparenciaLog& aparencia, QWidget* pai)
    : QWidget(pai), LogGeracao(dm, aparencia.imagemNova) {
    setObjectName("PainelLogGeracao");
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);

    RzPageControl1 = new QTabWidget(this);
    RzPageControl1->setObjectName("RzPageControl1");
    RzPageControl1->setTabPosition(QTabWidget::South);

    // page 0: the rows and the legend
    auto* arquivos = new QWidget(RzPageControl1);
    auto* layArq = new QVBoxLayout(arquivos);
    lstArqs = new QTreeWidget(arquivos);
    lstArqs->setObjectName("lstArqs");
    lstArqs->setColumnCount(3);
    lstArqs->setHeaderLabels({"Nome", "Regs.", QString::fromUtf8("Descrição")});
    lstArqs->setRootIsDecorated(false);
    lstArqs->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstArqs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstArqs->setColumnWidth(0, 320);
    lstArqs->setColumnWidth(1, 60);
    lstArqs->setColumnWidth(2, aparencia.larguraDescricao);
    layArq->addWidget(lstArqs, 1);
    // The legend in two rows of two: in one row its four texts alone would make the window wider than a
    // laptop's screen.
    auto* legenda = new QGridLayout();
    legenda->setHorizontalSpacing(6);
    for (int k = 0; k < 4; ++k) {
        auto* icone = new QLabel(arquivos);
        icone->setPixmap(Icone(k).pixmap(16, 16));
        auto* texto = new QLabel(Q(aparencia.legenda[k]), arquivos);
        texto->setObjectName(QString("Legenda%1").arg(k));
        // Each entry takes two grid columns, icon then text: k = 3 gives row 1, with the icon in
        // column 2 and the text in column 3.
        legenda->addWidget(icone, k / 2, (k % 2) * 2);
        legenda->addWidget(texto, k / 2, (k % 2) * 2 + 1);
    }
    // Column 4 holds nothing; it takes the spare width so that the icons and texts stay together
    // on the left.
    legenda->setColumnStretch(4, 1);
    layArq->addLayout(legenda);
    RzPageControl1->addTab(arquivos, "Log Arquivos");

    // page 1: the findings
    auto* erros = new QWidget(RzPageControl1);
    auto* layErr = new QVBoxLayout(erros);
    auto* titulo = new QLabel("Erros encontrados", erros);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    layErr->addWidget(titulo);
    Memo1 = new QPlainTextEdit(erros);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Text, Qt::red);
    Memo1->setPalette(p);
    QFont mono("Courier New");
    // Where Courier New is not installed, the hint makes Qt look for another fixed-width font.
    mono.setStyleHint(QFont::Monospace);
    Memo1->setFont(mono);
    layErr->addWidget(Memo1, 1);
    BitBtn1 = new QPushButton("Imprimir Erros", erros);
    BitBtn1->setObjectName("BitBtn1");
    layErr->addWidget(BitBtn1, 0, Qt::AlignLeft);
    RzPageControl1->addTab(erros, "Log Erros");
    lay->addWidget(RzPageControl1, 1);

    // status line
    auto* status = new QHBoxLayout();
    status->addWidget(new QLabel("Status", this));
    lblarqatu = new QLabel(this);
    lblarqatu->setObjectName("lblarqatu");
    // A long file name takes the room there is, never more: the whole name is in its tip.
    lblarqatu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status->addWidget(lblarqatu, 1);
    Progresso = new QProgressBar(this);
    Progresso->setObjectName("Progresso");
    Progresso->setRange(0, 1);
    Progresso->setValue(0);
    status->addWidget(Progresso, 1);
    Progtotal = new QProgressBar(this);
    Progtotal->setObjectName("Progtotal");
    Progtotal->setRange(0, 1);
    Progtotal->setValue(0);
    // The bar is created even when the window does not want it, so ProgressoAlterado can update
    // both bars without a check.
    Progtotal->setVisible(aparencia.progressoTotal);
    status->addWidget(Progtotal, 1);
    lay->addLayout(status);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

PainelLogGeracao::~PainelLogGeracao() = default;

// The report is built from the log's own Erros(), not from the text in Memo1.
void PainelLogGeracao::BitBtn1Click() { report::Preview(RELATORIO_ERROS(DM(), Erros()), this); }

// The new item goes to the end of the tree, and ImagemAlterada and RegistrosAlterados later find
// it by its index in Linhas(). Rows must therefore be inserted in log order, and the tree must not
// be sorted.
void PainelLogGeracao::LinhaInserida(size_t linha) {
    const LinhaLog& l = Linhas()[linha];
    auto* item = new QTreeWidgetItem(lstArqs, {Q(l.nome), Q(l.registros), Q(l.descricao)});
    item->setIcon(0, Icone(l.imagem));
    lstArqs->scrollToItem(item);
}

void PainelLogGeracao::ImagemAlterada(size_t linha) {
    // topLevelItem returns null for an index that has no row, and the change is then dropped.
    if (QTreeWidgetItem* item = lstArqs->topLevelItem(static_cast<int>(linha)))
        item->setIcon(0, Icone(Linhas()[linha].imagem));
}

void PainelLogGeracao::RegistrosAlterados(size_t linha) {
    if (QTreeWidgetItem* item = lstArqs->topLevelItem(static_cast<int>(linha)))
        item->setText(1, Q(Linhas()[linha].registros));
}

void PainelLogGeracao::ErroInserido(const std::string& linha) { Memo1->appendPlainText(Q(linha)); }

void PainelLogGeracao::ProgressoAlterado() {
    // A bar of no parts shows empty (Qt draws a bar of range 0..0 as busy).
    auto mostra = [](QProgressBar* b, const ProgressoLog& p) {
        // The range is set first because QProgressBar ignores a value outside its current range,
        // and the value is capped for the same reason. With total 5 and feito 7 the bar gets range
        // 0..5 and value 5; with both at 0 it gets range 0..1 and value 0.
        b->setRange(0, p.total > 0 ? p.total : 1);
        b->setValue(std::min(p.feito, p.total > 0 ? p.total : 1));
    };
    mostra(Progresso, Secao());
    mostra(Progtotal, Total());
}

void PainelLogGeracao::ArquivoAlterado() {
    lblarqatu->setText(Q(ArquivoAtual()));
    lblarqatu->setToolTip(lblarqatu->text());
}

// Only the rows and the errors are emptied here; the bars and the file label change through
// ProgressoAlterado and ArquivoAlterado.
void PainelLogGeracao::Limpo() {
    lstArqs->clear();
    Memo1->clear();
}

// The values of Pagina serve as tab indexes, so they must follow the order of the addTab calls: 0
// for the files, 1 for the errors.
void PainelLogGeracao::PaginaMostrada(Pagina p) { RzPageControl1->setCurrentIndex(static_cast<int>(p)); }
