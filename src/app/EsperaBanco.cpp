#include "app/EsperaBanco.h"

#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/Encerramento.h"
#include "database/Conexao.h"
#include "platform/fb/Connection.h"

namespace {

// A start that takes less than this shows no window.
constexpr auto kAntesDaJanela = std::chrono::milliseconds(700);

}  // namespace

struct EsperaBanco::Estado {
    std::mutex m;
    std::condition_variable pronto;
    bool terminou = false;
    fb::Attachment att;
};

EsperaBanco::EsperaBanco() : estado_(std::make_shared<Estado>()) {}

EsperaBanco::~EsperaBanco() { LIBERA(); }

void EsperaBanco::LIBERA() {
    std::unique_lock lock(estado_->m);
    if (!estado_->terminou) return;
    try {
        estado_->att.Close();
    } catch (...) {
        // The program's own connection reports what is wrong with the database.
    }
}

void EsperaBanco::ESPERA(const std::string& exeFolder) {
    std::shared_ptr<Estado> e = estado_;
    fb::ConnectParams p;
    try {
        p = PARAMETROS_CONEXAO(exeFolder);
        p.database = BASE_EXERCICIO(exeFolder);
    } catch (...) {
        return;  // an installation that cannot be read: the program's own test says so
    }
    // Created before the engine's thread starts and gone only after it ended: the thread wakes it.
    QEventLoop espera;
    std::thread motor([e, p, &espera] {
        fb::Attachment att;
        try {
            att = fb::Attachment::Connect(p);
        } catch (...) {
        }
        std::lock_guard lock(e->m);
        e->att = std::move(att);
        e->terminou = true;
        e->pronto.notify_all();
        // Queued: runs on the main thread, in its loop.
        QMetaObject::invokeMethod(&espera, [&espera] { espera.quit(); }, Qt::QueuedConnection);
    });
    {
        std::unique_lock lock(e->m);
        if (e->pronto.wait_for(lock, kAntesDaJanela, [&] { return e->terminou; })) {
            lock.unlock();
            motor.join();
            return;
        }
    }

    QDialog janela;
    janela.setWindowTitle(QString::fromUtf8("Aguardando o banco de dados..."));
    janela.setObjectName("TFrmAguardaBanco");
    auto* texto = new QLabel(QString::fromUtf8("Aguardando o banco de dados..."), &janela);
    texto->setObjectName("Label1");
    auto* detalhe = new QLabel(
        QString::fromUtf8("Outro programa está usando o banco de dados. O programa continua assim que ele for "
                          "liberado."),
        &janela);
    detalhe->setWordWrap(true);
    auto* encerrar = new QPushButton(QString::fromUtf8("&Encerrar"), &janela);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(encerrar);
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(texto);
    layout->addWidget(detalhe);
    layout->addLayout(botoes);
    bool encerra = false;
    QObject::connect(encerrar, &QPushButton::clicked, &espera, [&] {
        encerra = true;
        espera.quit();
    });
    QObject::connect(&janela, &QDialog::rejected, &espera, [&] {
        encerra = true;
        espera.quit();
    });
    janela.show();
    for (;;) {
        {
            std::lock_guard lock(e->m);
            if (e->terminou) break;
        }
        // A request to end (a signal) makes every loop return at once.
        if (encerra || Encerramento::Pedido()) _exit(0);
        espera.exec();
        if (Encerramento::Pedido()) _exit(0);
    }
    janela.hide();
    motor.join();
}
