#include "platform/ui/qt/QtUi.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <vector>

#include "platform/ui/qt/TFrmAguarde.h"

TFrmAguarde::TFrmAguarde(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("FrmAguarde");
    setFixedSize(238, 51);
    setWindowOpacity(220.0 / 255.0);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 2, 4, 2);
    lay->setSpacing(0);
    auto* aguarde = new QLabel("Aguarde...", this);
    aguarde->setObjectName("Label2");
    QFont f = aguarde->font();
    f.setBold(true);
    aguarde->setFont(f);
    Label1 = new QLabel("Calculando...", this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    label_detalhe = new QLabel(this);
    label_detalhe->setObjectName("label_detalhe");
    label_detalhe->setAlignment(Qt::AlignCenter);
    LARQ = new QLabel(this);
    LARQ->setObjectName("LARQ");
    LARQ->hide();
    progresso = new QProgressBar(this);
    progresso->setObjectName("progresso");
    progresso->setRange(0, 100);
    progresso->hide();
    lay->addWidget(aguarde);
    lay->addWidget(Label1);
    lay->addWidget(label_detalhe);
    lay->addWidget(LARQ);
    lay->addWidget(progresso);
}

namespace ui {

namespace {

// The wait windows alive now: a message box puts them aside while it waits for the user's answer, since a
// wait window stays on top and would cover the box.
std::vector<QWidget*>& EsperasVivas() {
    static std::vector<QWidget*> vivas;
    return vivas;
}

class QtWait : public WaitWindow {
public:
    explicit QtWait(QWidget* owner, const std::string& step) : frm_(new TFrmAguarde(owner)) {
        EsperasVivas().push_back(frm_);
        frm_->Label1->setText(TextoQt(step));
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            QRect r = s->availableGeometry();
            frm_->move(r.center() - QPoint(frm_->width() / 2, frm_->height() / 2));
        }
        frm_->show();
        frm_->repaint();
        QCoreApplication::processEvents();
    }
    ~QtWait() override {
        std::erase(EsperasVivas(), frm_);
        delete frm_;
    }
    void SetStep(const std::string& text) override {
        frm_->Label1->setText(TextoQt(text));
        frm_->repaint();
    }
    void SetDetail(const std::string& text) override {
        frm_->label_detalhe->setText(TextoQt(text));
        frm_->repaint();
    }

private:
    TFrmAguarde* frm_;
};

struct Par {
    Button nosso;
    QMessageBox::StandardButton qt;
};
const Par kBotoes[] = {{Ok, QMessageBox::Ok},       {Cancel, QMessageBox::Cancel}, {Yes, QMessageBox::Yes},
                       {No, QMessageBox::No},       {Abort, QMessageBox::Abort},   {Retry, QMessageBox::Retry},
                       {Ignore, QMessageBox::Ignore}};

QMessageBox::Icon IconeQt(Icon i) {
    switch (i) {
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning: return QMessageBox::Warning;
        case Icon::Error: return QMessageBox::Critical;
        case Icon::Question: return QMessageBox::Question;
        case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The title of a message dialog names the kind of its icon.
const char* TituloDoTipo(Icon i) {
    switch (i) {
        case Icon::Information: return "Informação";
        case Icon::Warning: return "Aviso";
        case Icon::Error: return "Erro";
        case Icon::Question: return "Confirmação";
        case Icon::None: break;
    }
    return "";
}

// The list of a file dialog with its dates as dd/mm/yyyy hh:mm: Qt's list writes them in the process locale
// ("17 Dec 2026" under the C locale).
class DatasBrasileiras : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == 3)
            if (auto* arquivos = qobject_cast<QFileSystemModel*>(sourceModel()))
                return arquivos->lastModified(mapToSource(index)).toString("dd/MM/yyyy HH:mm");
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt makes a message box as tall as its text: one taller than the screen opens with its title bar above the
// screen and its buttons below it. The text may take the screen's height less room for the title bar and the
// desktop's panel, the box's buttons and margins, and its details once shown (the box grows below the place
// it was given).
constexpr int kRestoDaTela = 340;
// The width of a box's text in pixels, a little short of what Qt gives it on a laptop's screen: the lines of
// a text are counted as Qt wraps them, or fewer.
constexpr int kLarguraTexto = 300;

// Where each line of a paragraph begins once wrapped to kLarguraTexto pixels: after the last blank that fits,
// else at the character that does not.
std::vector<qsizetype> InicioDasLinhas(const QString& p, const QFontMetrics& fm) {
    std::vector<qsizetype> inicios{0};
    int largura = 0;
    qsizetype branco = 0;  // just past the line's last blank
    for (qsizetype i = 0; i < p.size(); ++i) {
        largura += fm.horizontalAdvance(p[i]);
        if (p[i].isSpace()) branco = i + 1;
        if (largura <= kLarguraTexto || i == inicios.back()) continue;
        const qsizetype quebra = branco > inicios.back() ? branco : i;
        inicios.push_back(quebra);
        largura = fm.horizontalAdvance(p.mid(quebra, i + 1 - quebra));
    }
    return inicios;
}

// The text of a box cut to the lines a screen of that height holds: the longest of its lines (a long reason,
// a long quote) are shortened first, each to the same number of wrapped lines, with "…" where they are cut;
// past that, its last lines go.
QString CabeNaTela(const QString& texto, const QFont& fonte, int altura) {
    const QFontMetrics fm(fonte);
    const int maximo = std::max(3, (altura - kRestoDaTela) / fm.lineSpacing());
    QStringList paragrafos = texto.split('\n');
    std::vector<std::vector<qsizetype>> linhas;
    for (QString& p : paragrafos) {
        // No character is narrower than a pixel: what is past this takes more lines than the box has.
        if (p.size() > maximo * kLarguraTexto + 1) p.truncate(maximo * kLarguraTexto + 1);
        linhas.push_back(InicioDasLinhas(p, fm));
    }
    auto total = [&](size_t teto) {
        size_t t = 0;
        for (const auto& l : linhas) t += std::min(l.size(), teto);
        return t;
    };
    size_t teto = 0;
    for (const auto& l : linhas) teto = std::max(teto, l.size());
    if (total(teto) <= static_cast<size_t>(maximo)) return texto;
    while (teto > 1 && total(teto) > static_cast<size_t>(maximo)) --teto;
    const QString reticencias = QString::fromUtf8("…");
    for (size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].size() > teto) {
            // The last line keeps room for the mark.
            QString& p = paragrafos[static_cast<qsizetype>(i)];
            p = p.left(std::max<qsizetype>(linhas[i][teto] - 2, linhas[i][teto - 1])) + reticencias;
        }
    if (total(teto) > static_cast<size_t>(maximo)) {
        paragrafos.resize(maximo - 1);
        paragrafos << reticencias;
    }
    return paragrafos.join('\n');
}

// The program's filters are written "Description|*.ext|Description|*.ext"; Qt wants "Description (*.ext);;...".
QString FiltroQt(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    if (parts.size() % 2 == 1 && !parts.last().isEmpty()) out << parts.last();
    return out.join(";;");
}

}  // namespace

QString TextoQt(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s;
}

QtUi::QtUi(std::string appTitle) : appTitle_(std::move(appTitle)) {}

QMessageBox* QtUi::MontaCaixa(const Message& m) const {
    auto* box = new QMessageBox(owner_);
    QString title = m.kind == Kind::Plain    ? QString::fromStdString(appTitle_)
                    : m.kind == Kind::Dialog && m.title.empty() ? QString::fromUtf8(TituloDoTipo(m.icon))
                                             : QString::fromStdString(m.title);
    box->setWindowTitle(title);
    const QScreen* tela = owner_ ? owner_->screen() : QGuiApplication::primaryScreen();
    box->setText(tela ? CabeNaTela(TextoQt(m.text), box->font(), tela->availableGeometry().height())
                      : TextoQt(m.text));
    box->setIcon(m.kind == Kind::Plain ? QMessageBox::NoIcon : IconeQt(m.icon));
    QMessageBox::StandardButtons bs;
    for (const Par& p : kBotoes)
        if (m.buttons & p.nosso) bs |= p.qt;
    if (!bs) bs = QMessageBox::Ok;
    box->setStandardButtons(bs);
    for (const Par& p : kBotoes)
        if (p.nosso == m.defaultButton && (bs & p.qt)) box->setDefaultButton(p.qt);
    for (const auto& [botao, texto] : m.buttonTexts)
        for (const Par& p : kBotoes)
            if (p.nosso == botao && box->button(p.qt)) box->button(p.qt)->setText(TextoQt(texto));
    if (!m.details.empty()) box->setDetailedText(TextoQt(m.details));
    return box;
}

Button QtUi::Show(const Message& m) {
    std::unique_ptr<QMessageBox> box(MontaCaixa(m));
    // The wait windows step aside while the box waits for its answer, and come back after.
    std::vector<QWidget*> escondidas;
    for (QWidget* w : EsperasVivas())
        if (w->isVisible()) {
            w->hide();
            escondidas.push_back(w);
        }
    int r = box->exec();
    for (QWidget* w : escondidas)
        if (std::find(EsperasVivas().begin(), EsperasVivas().end(), w) != EsperasVivas().end()) w->show();
    for (const Par& p : kBotoes)
        if (r == p.qt) return p.nosso;
    // closed with Esc or the title bar: the box's escape answer
    return (m.buttons & Cancel) ? Cancel : (m.buttons & No) ? No : m.defaultButton;
}

std::unique_ptr<WaitWindow> QtUi::Wait(const std::string& step) { return std::make_unique<QtWait>(owner_, step); }

void QtUi::ProcessMessages() { QCoreApplication::processEvents(); }

void QtUi::Terminate() {
    terminating_ = true;
    // Queued: the loop ends once the event being handled returns (or at once when it starts later).
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

QFileDialog* QtUi::MontaDialogoArquivo(Dialogo tipo, const std::string& title, const std::string& filter,
                                       const std::string& folder) const {
    auto* d = new QFileDialog(owner_, TextoQt(title), QString::fromStdString(folder), FiltroQt(filter));
    d->setOption(QFileDialog::DontUseNativeDialog);
    switch (tipo) {
        case Dialogo::Abrir:
            d->setAcceptMode(QFileDialog::AcceptOpen);
            d->setFileMode(QFileDialog::ExistingFile);
            break;
        case Dialogo::Salvar:
            d->setAcceptMode(QFileDialog::AcceptSave);
            d->setFileMode(QFileDialog::AnyFile);
            break;
        case Dialogo::Pasta:
            d->setAcceptMode(QFileDialog::AcceptOpen);
            d->setFileMode(QFileDialog::Directory);
            d->setOption(QFileDialog::ShowDirsOnly);
            break;
    }
    d->setProxyModel(new DatasBrasileiras(d));
    return d;
}

namespace {
std::string Escolhido(QFileDialog* d) {
    std::unique_ptr<QFileDialog> dono(d);
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
    return d->selectedFiles().first().toStdString();
}
}  // namespace

std::string QtUi::OpenFile(const std::string& title, const std::string& filter, const std::string& folder) {
    return Escolhido(MontaDialogoArquivo(Dialogo::Abrir, title, filter, folder));
}

std::string QtUi::SaveFile(const std::string& title, const std::string& filter, const std::string& folder,
                           const std::string& name) {
    QFileDialog* d = MontaDialogoArquivo(Dialogo::Salvar, title, filter, folder);
    if (!name.empty()) d->selectFile(QString::fromStdString(name));
    return Escolhido(d);
}

std::string QtUi::ChooseFolder(const std::string& title, const std::string& folder) {
    return Escolhido(MontaDialogoArquivo(Dialogo::Pasta, title, "", folder));
}

}  // namespace ui
