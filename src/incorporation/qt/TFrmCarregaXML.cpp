/*
 * Moves the window between two states, idle (Repouso) and preparing a load or a deletion
 * (Prepara), while a CarregaXml object owned by the window does the work. The controls hold the
 * user's choices; PassaEscolhas copies them into the loader, so it runs before the loader is asked
 * for the month status or told to confirm. Each change of kind, month or entity leads to
 * StatusXML, which repaints the row of month glyphs. Confirma answers with a result that either
 * returns the window to idle or points to the control that needs attention. The loader's mode is
 * set from outside between construction and the first show, so what depends on it waits for
 * FormShow.
 */
#include "incorporation/qt/TFrmCarregaXML.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <fstream>

#include "database/TDM.h"
#include "dialogs/TFrmPesquisa.h"
#include "platform/ini/CodePage.h"
#include "platform/ui/UserInterface.h"

namespace {

// Both conversions go through UTF-8: strings on the loader's side are UTF-8, the controls hold
// QString.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// A file of hundreds of megabytes cannot be shown in the text view without stopping the program: its
// beginning is shown.
constexpr std::streamsize kMostrado = 4 * 1024 * 1024;

// The two looks of a month glyph; StatusXML switches between them, and Constroi starts each one
// with the empty look.
const char* kGlifoCarregado = "background: rgb(0,128,0); color: white; border: 1px solid gray;";
const char* kGlifoVazio = "background: rgb(224,224,224); color: gray; border: 1px solid gray;";

}  // namespace

// Constroi has to come before Repouso, which touches the controls that Constroi creates. Nothing
// here may depend on the loader's mode, since the caller sets it through Carga() only after
// construction.
TFrmCarregaXML::TFrmCarregaXML(TDM& dm, QWidget* pai)
    : QDialog(pai), dm_(dm), carga_(std::make_unique<CarregaXml>(dm)) {
    setObjectName("FrmCarregaXML");
    setWindowTitle("Carregar XML das Entidades");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    Constroi();
    Repouso();
}

TFrmCarregaXML::~TFrmCarregaXML() = default;

// Builds the controls and connects them to the handlers. Each control gets the dialog or PMeses as
// its parent, so Qt deletes it with the window and the raw pointers need no cleanup. The object
// names match the member names.
void TFrmCarregaXML::Constroi() {
    resize(748, 438);
    auto* geral = new QVBoxLayout(this);

    auto* barra = new QHBoxLayout();
    BtnInserir = new QPushButton("&Inserir", this);
    BtnInserir->setObjectName("BtnInserir");
    BtnExcluir = new QPushButton("&Excluir", this);
    BtnExcluir->setObjectName("BtnExcluir");
    barra->addWidget(BtnInserir);
    barra->addWidget(BtnExcluir);
    barra->addStretch();
    geral->addLayout(barra);

    Titulo = new QLabel("Carregar XML das Entidades (exceto Prefeitura)", this);
    Titulo->setObjectName("Titulo");
    Titulo->setStyleSheet("background: rgb(51,98,115); color: white; padding: 4px;");
    QFont f = Titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    Titulo->setFont(f);
    geral->addWidget(Titulo);

    auto* escolhas = new QGridLayout();
    escolhas->addWidget(new QLabel("Tipo de Arquivo", this), 0, 0);
    ArqRef = new QComboBox(this);
    ArqRef->setObjectName("ArqRef");
    // The position in this list is the value PassaEscolhas hands to the loader as the kind, so the
    // items must keep the order of ITENS_TIPO. The same holds for the months below.
    for (const auto& t : CarregaXml::ITENS_TIPO()) ArqRef->addItem(Q(t));
    escolhas->addWidget(ArqRef, 0, 1, 1, 3);
    escolhas->addWidget(new QLabel(QString::fromUtf8("Mês de Referência"), this), 1, 0);
    MesRef = new QComboBox(this);
    MesRef->setObjectName("MesRef");
    for (const auto& m : CarregaXml::ITENS_MES()) MesRef->addItem(Q(m));
    // Qt shows ten rows by default; with fourteen, a list of up to fourteen months opens without
    // scrolling.
    MesRef->setMaxVisibleItems(14);
    escolhas->addWidget(MesRef, 1, 1, 1, 3);
    escolhas->addWidget(new QLabel("Entidade", this), 2, 0);
    EdtEntidade = new QLineEdit(this);
    EdtEntidade->setObjectName("EdtEntidade");
    EdtEntidade->setFixedWidth(70);
    // Digits only, and the empty text is also accepted. That matters because QLineEdit emits
    // editingFinished only for input its validator accepts.
    EdtEntidade->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), EdtEntidade));
    escolhas->addWidget(EdtEntidade, 2, 1);
    LocEmpresa = new QToolButton(this);
    LocEmpresa->setObjectName("LocEmpresa");
    LocEmpresa->setText("...");
    escolhas->addWidget(LocEmpresa, 2, 2);
    LblEntidade = new QLabel(this);
    LblEntidade->setObjectName("LblEntidade");
    LblEntidade->setStyleSheet("color: blue;");
    escolhas->addWidget(LblEntidade, 2, 3);
    escolhas->addWidget(new QLabel("Arquivo XML", this), 3, 0);
    EdtLocal = new QLineEdit(this);
    EdtLocal->setObjectName("EdtLocal");
    EdtLocal->setReadOnly(true);
    escolhas->addWidget(EdtLocal, 3, 1, 1, 2);
    BtnXml = new QToolButton(this);
    BtnXml->setObjectName("BtnXml");
    BtnXml->setText("...");
    escolhas->addWidget(BtnXml, 3, 3, Qt::AlignLeft);
    escolhas->setColumnStretch(3, 1);
    geral->addLayout(escolhas);

    MemoXml = new QPlainTextEdit(this);
    MemoXml->setObjectName("MemoXml");
    MemoXml->setReadOnly(true);
    MemoXml->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixa.setBold(true);
    MemoXml->setFont(fixa);
    geral->addWidget(MemoXml, 1);

    auto* baixo = new QHBoxLayout();
    PMeses = new QFrame(this);
    PMeses->setObjectName("PMeses");
    auto* meses = new QHBoxLayout(PMeses);
    meses->setContentsMargins(0, 0, 0, 0);
    LBL = new QLabel(PMeses);
    LBL->setObjectName("LBL");
    meses->addWidget(LBL);
    // Labels run from "01" to "14", the same two-digit codes StatusXML looks up, so glyph i stands
    // for month i + 1.
    for (size_t i = 0; i < Meses.size(); ++i) {
        char nome[8];
        std::snprintf(nome, sizeof nome, "%02zu", i + 1);
        Meses[i] = new QLabel(nome, PMeses);
        Meses[i]->setObjectName(QString("Mes") + nome);
        Meses[i]->setAlignment(Qt::AlignCenter);
        Meses[i]->setFixedWidth(24);
        Meses[i]->setStyleSheet(kGlifoVazio);
        meses->addWidget(Meses[i]);
    }
    baixo->addWidget(PMeses);
    baixo->addStretch();
    BtnOk = new QPushButton("&Confirmar", this);
    BtnOk->setObjectName("BtnOk");
    BtnCancel = new QPushButton("Fecha&r", this);
    BtnCancel->setObjectName("BtnCancel");
    baixo->addWidget(BtnOk);
    baixo->addWidget(BtnCancel);
    geral->addLayout(baixo);

    connect(BtnInserir, &QPushButton::clicked, this, [this] { BtnInserirClick(); });
    connect(BtnExcluir, &QPushButton::clicked, this, [this] { BtnExcluirClick(); });
    connect(LocEmpresa, &QToolButton::clicked, this, [this] { LocEmpresaClick(); });
    connect(EdtEntidade, &QLineEdit::editingFinished, this, [this] { EdtEntidadeExit(); });
    // The activated signal comes from a user's choice only. The setCurrentIndex calls in Repouso
    // and BtnInserirClick therefore do not start a status query.
    connect(ArqRef, &QComboBox::activated, this, [this] { ArqRefChange(); });
    connect(MesRef, &QComboBox::activated, this, [this] { MesRefChange(); });
    connect(BtnXml, &QToolButton::clicked, this, [this] { BtnXmlClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
}

// A window can receive more than one show event; the flag lets FormShow run at the first one only.
// By then the opener has had the chance to set the mode.
void TFrmCarregaXML::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

// In previous-exercise mode the window takes another title and offers no deletion.
void TFrmCarregaXML::FormShow() {
    if (carga_->AnoAnterior()) {
        Titulo->setText(QString::fromUtf8("Carregar XML do exercício anterior"));
        BtnExcluir->hide();
    }
}

// Idle: only "&Inserir", "&Excluir" and "Fecha&r"; every choice emptied.
void TFrmCarregaXML::Repouso() {
    for (QWidget* w :
         {static_cast<QWidget*>(ArqRef), static_cast<QWidget*>(MesRef), static_cast<QWidget*>(EdtLocal),
          static_cast<QWidget*>(EdtEntidade), static_cast<QWidget*>(LocEmpresa),
          static_cast<QWidget*>(BtnXml), static_cast<QWidget*>(BtnOk)})
        w->setEnabled(false);
    BtnInserir->setEnabled(true);
    BtnExcluir->setEnabled(true);
    // Index -1 means nothing chosen; StatusXML takes a negative index as a missing choice and
    // hides the months.
    ArqRef->setCurrentIndex(-1);
    MesRef->setCurrentIndex(-1);
    LblEntidade->clear();
    EdtEntidade->clear();
    EdtLocal->clear();
    MemoXml->clear();
    BtnCancel->setText("Fecha&r");
    PMeses->hide();
}

// Opens the choices for an operation. With carga true the file field and its button are enabled as
// well; a deletion needs no file, so they stay disabled.
void TFrmCarregaXML::Prepara(bool carga) {
    ArqRef->setEnabled(true);
    MesRef->setEnabled(true);
    EdtEntidade->setEnabled(true);
    LocEmpresa->setEnabled(true);
    EdtLocal->setEnabled(carga);
    BtnXml->setEnabled(carga);
    // Besides preventing a second start, the disabled button is how BtnCancelClick knows that an
    // operation is being prepared.
    BtnInserir->setEnabled(false);
    BtnExcluir->setEnabled(false);
    BtnOk->setEnabled(true);
    BtnCancel->setText("Cancela&r");
}

void TFrmCarregaXML::BtnInserirClick() {
    // Runs before the test below, which reads the loader's mode and the kind it holds.
    carga_->Inserir();
    Prepara(true);
    // The mode fixes the kind: last year's closing Contas Correntes, or the registers of the resend.
    if (carga_->XMLANTERIOR || carga_->CADASTRO == "S") {
        // The kind must be put in the combo and not just left in the loader: PassaEscolhas copies
        // the combo's index back, and the -1 left by Repouso would overwrite it.
        ArqRef->setCurrentIndex(carga_->ArqRef);
        ArqRef->setEnabled(false);
    }
}

void TFrmCarregaXML::BtnExcluirClick() {
    carga_->Excluir();
    Prepara(false);
}

void TFrmCarregaXML::LocEmpresaClick() {
    // The search window takes the focus from the entity field, which then emits editingFinished.
    // While this flag is set EdtEntidadeExit returns at once, so a half-typed code does not open a
    // second search. It is cleared only after the focus has been given back.
    conferindo_ = true;
    TFrmPesquisaEmpresa pesquisa(dm_, this);
    pesquisa.Cds.SetCommandText(carga_->SQL_ENTIDADES());
    // A row is taken only when the search was accepted and its list is open and not empty;
    // otherwise code and name stay as they were.
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.Cds.Active() && !pesquisa.Cds.IsEmpty()) {
        EdtEntidade->setText(Q(pesquisa.Cds["EMPRESA"].AsString()));
        LblEntidade->setText(Q(pesquisa.Cds["NOME"].AsString()));
        StatusXML(S(EdtEntidade->text()));
    }
    if (EdtEntidade->isEnabled()) EdtEntidade->setFocus();
    conferindo_ = false;
}

void TFrmCarregaXML::EdtEntidadeExit() {
    if (conferindo_) return;
    std::string codigo = S(EdtEntidade->text().trimmed());
    if (codigo.empty()) return;
    // A known code shows its name. An unknown one clears the name and opens the search, so the
    // user can pick an existing entity.
    std::optional<std::string> nome = carga_->LOCALIZA_ENTIDADE(codigo);
    if (nome) {
        LblEntidade->setText(Q(*nome));
    } else {
        LblEntidade->clear();
        LocEmpresaClick();
    }
    if (!EdtEntidade->text().trimmed().isEmpty()) StatusXML(S(EdtEntidade->text()));
}

void TFrmCarregaXML::ArqRefChange() {
    if (!EdtEntidade->text().trimmed().isEmpty()) StatusXML(S(EdtEntidade->text()));
}

void TFrmCarregaXML::MesRefChange() {
    if (!EdtEntidade->text().trimmed().isEmpty()) StatusXML(S(EdtEntidade->text()));
}

// Repaints the fourteen glyphs from the set of month codes the loader returns: with "01" and "03"
// in the set, the first and third turn green. If kind, month or entity is missing, the row is
// hidden and the loader is not queried.
void TFrmCarregaXML::StatusXML(const std::string& Entidade) {
    PassaEscolhas();
    if (carga_->ArqRef < 0 || carga_->MesRef < 0 || QString::fromStdString(Entidade).trimmed().isEmpty()) {
        PMeses->hide();
        return;
    }
    PMeses->show();
    LBL->setText(Q(carga_->ROTULO_STATUS()));
    std::set<std::string> meses = carga_->StatusXML(Entidade);
    for (size_t i = 0; i < Meses.size(); ++i) {
        char mes[4];
        std::snprintf(mes, sizeof mes, "%02zu", i + 1);
        // The state is kept beside the style so that MesCarregado can answer without reading it
        // back from the label.
        carregados_[i] = meses.count(mes) > 0;
        Meses[i]->setStyleSheet(carregados_[i] ? kGlifoCarregado : kGlifoVazio);
    }
}

// Months count from 1 and the array from 0; a number outside 1 to 14 gives false.
bool TFrmCarregaXML::MesCarregado(int mes) const {
    return mes >= 1 && mes <= 14 && carregados_[static_cast<size_t>(mes - 1)];
}

void TFrmCarregaXML::BtnXmlClick() {
    std::string escolhido = dm_.UI().OpenFile("", "*.xml", "");
    // An empty answer keeps the path chosen earlier, whose text is then shown again.
    if (!escolhido.empty()) EdtLocal->setText(Q(escolhido));
    if (!EdtLocal->text().isEmpty()) MostraArquivo(S(EdtLocal->text()));
}

void TFrmCarregaXML::MostraArquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::string bytes(static_cast<size_t>(kMostrado), '\0');
    f.read(bytes.data(), kMostrado);
    // Cuts the buffer to what was really read; a file that cannot be opened gives zero bytes and
    // an empty view.
    bytes.resize(static_cast<size_t>(f.gcount()));
    // gcount must be tested before peek, because peek resets it. Peeking distinguishes a longer
    // file from one of exactly 4 MiB, which is shown whole and without the dots.
    bool cortado = f.gcount() == kMostrado && f.peek() != std::char_traits<char>::eof();
    std::string texto = codepage::Utf8OrCp1252ToUtf8(bytes);
    if (cortado) texto += "\n...";
    MemoXml->setPlainText(Q(texto));
}

// The window's choices as the loader reads them.
void TFrmCarregaXML::PassaEscolhas() {
    // The loader works on its own copies, so a change in a control reaches it only here. An
    // unchosen combo is passed as -1.
    carga_->ArqRef = ArqRef->currentIndex();
    carga_->MesRef = MesRef->currentIndex();
    carga_->EdtEntidade = S(EdtEntidade->text().trimmed());
    carga_->LblEntidade = S(LblEntidade->text());
    carga_->EdtLocal = S(EdtLocal->text());
}

// After Concluido the window stays open and idle, ready for another operation. The Foco results
// and Mantem leave the choices in place, so the user can correct one and confirm again.
void TFrmCarregaXML::BtnOkClick() {
    PassaEscolhas();
    switch (carga_->Confirma()) {
        case CarregaXml::Resultado::Concluido:
            Repouso();
            break;
        case CarregaXml::Resultado::FocoTipo:
            ArqRef->setFocus();
            break;
        case CarregaXml::Resultado::FocoMes:
            MesRef->setFocus();
            break;
        case CarregaXml::Resultado::FocoEntidade:
            EdtEntidade->setFocus();
            break;
        case CarregaXml::Resultado::FocoCaminho:
            EdtLocal->setFocus();
            break;
        case CarregaXml::Resultado::Mantem:
            break;
    }
}

void TFrmCarregaXML::BtnCancelClick() {
    // "&Inserir" is enabled only when idle: then the button closes the window. Otherwise it
    // abandons the operation and returns to idle with the window still open.
    if (BtnInserir->isEnabled()) {
        PMeses->hide();
        accept();
        return;
    }
    carga_->Cancela();
    Repouso();
}

// Qt brings both Esc and the close box here, bypassing BtnCancelClick, so the loader has to be
// cancelled before the dialog closes.
void TFrmCarregaXML::reject() {
    carga_->Cancela();
    QDialog::reject();
}
