#include "monthly/GeraContasContabeis.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "common/SalvaXml.h"
#include "database/TDM.h"
#include "model/monthly/Documentos.h"
#include "monthly/BalanceteAUDESP.h"
#include "monthly/Mensais.h"
#include "monthly/TabelasContaCorrente.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace {

using Parametros = std::map<std::string, fb::Value>;

std::string SemBrancos(const std::string& s) {
    size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos) return {};
    size_t f = s.find_last_not_of(" \t");
    return s.substr(i, f - i + 1);
}

int64_t Inteiro(const std::string& texto) {
    std::string t = SemBrancos(texto);
    return t.empty() ? 0 : data::ToInteger(fb::Value(t));
}

std::string Hoje() {
    std::time_t agora = std::time(nullptr);
    std::tm tm{};
    localtime_r(&agora, &tm);
    char texto[16];
    std::strftime(texto, sizeof texto, "%Y-%m-%d", &tm);
    return texto;
}

bool Zero(const fb::Decimal& d) { return d.Rescaled(2).units == 0; }

constexpr const char* kSemFinalizacao =
    "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o balancete!";
constexpr const char* kColetor =
    "Verifique se o coletor audesp esteja sendo executado! Feche-o e tente novamente!";

// One generation of the file: the run's values read once, the steps in order.
class Geracao {
  public:
    explicit Geracao(Mensais& m) : m_(m), dm_(m.DM()), log_(m.Log()), ui_(m.DM().UI()) {}
    bool Executa();

  private:
    bool VerificaEncerramento();
    bool Gera();
    bool VerificaBalancete();
    bool Calcula();
    bool VerificaEntidades();
    void VerificaTotais();
    std::set<std::string> ContasDoDecimoQuarto();
    std::string SqlLinhas() const;
    bool Existe(const std::string& condicao, const Parametros& p);
    bool Pergunta(const std::string& titulo, const std::string& texto);

    Mensais& m_;
    TDM& dm_;
    LogGeracao& log_;
    ui::UserInterface& ui_;
    int mes_ = 0;
    std::string ano_, textoMes_, pacote_, nome_;
    fb::Date inicio_;  // the period's first day; after the closing date for months 13 and 14
    bool conjunto_ = false, porCodigo_ = false;
    std::string escopo_;     // the scope's condition on CONPLA_TCE_MES A
    Parametros parametros_;  // its values
    bool comErros_ = false;  // the step has findings: its row gets the error image
};

bool Geracao::Executa() {
    dm_.QrCliente.Close();
    dm_.QrCliente.Open();
    ano_ = SemBrancos(dm_.QrCliente["MEXER"].AsString());
    mes_ = m_.Mes();
    if (mes_ < 1 || mes_ > 14) {
        ui_.Box("Atenção", "Informe o mês de referência!", ui::Icon::Warning);
        return false;
    }
    int ano = static_cast<int>(Inteiro(ano_));
    if (ano < 1 || ano > 9999)
        throw std::runtime_error("O exercício do cliente (CADCLI.MEXER) não está informado.");
    textoMes_ = m_.TextoMes();
    pacote_ = m_.TextoPacote();
    conjunto_ = m_.BALANCETE_CONJUNTO;
    porCodigo_ = m_.GERA_CODIGO_AUDESP;

    inicio_ = fb::Date{ano, mes_ <= 12 ? mes_ : 12, mes_ == 1 ? 2 : 1};
    if (mes_ >= 13 && !VerificaEncerramento()) return false;

    // The scope of the trial-balance rows the file is made of.
    if (conjunto_) {
        escopo_ = "A.UG <> 0";
    } else if (porCodigo_) {
        escopo_ = "A.UG IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :COD)";
        parametros_["COD"] = Inteiro(m_.CODAUDESP);
    } else {
        escopo_ = "A.UG = :EMP";
        parametros_["EMP"] = Inteiro(m_.EMPRESA_SELECIONADA);
    }
    parametros_["MES"] = int64_t(mes_);

    nome_ = GeraContasContabeis::NOME_ARQUIVO(pacote_, ano_, mes_, textoMes_);
    // Names of earlier versions of the program go, so that the folder holds one file of the month.
    for (const std::string& antigo : {pacote_ + "_CONTASCONTABEIS_" + ano_ + "_A_" + textoMes_ + ".XML",
                                      pacote_ + "_" + ano_ + "_" + textoMes_ + "_CONTA-CONTABIL_A.XML"}) {
        std::error_code ec;
        std::filesystem::remove(m_.DIRETORIO_XML + antigo, ec);
    }
    log_.ArquivoAtual(nome_);
    log_.ProcessaMensagens();
    log_.ProgressoSecao(1);

    try {
        return Gera();
    } catch (const data::Abort&) {
        throw;
    } catch (const std::exception& e) {
        log_.Imagem(IMAGEM_ERRO);
        log_.Erro(std::string("ERRO: ") + e.what());
        ui_.Box("Atenção", e.what(), ui::Icon::Warning);
        return false;
    }
}

// Months 13 and 14: the final-closing entries must exist and must not be of the event the court changed.
bool Geracao::VerificaEncerramento() {
    std::map<std::string, fb::Value> entidade;
    const std::string condicao = " AND " + m_.CONDICAO_UG("CONDIA_TCE.UG", entidade);
    std::optional<fb::Date> data = BalanceteAUDESP::DATA_ENCERRAMENTO(dm_, condicao, entidade);
    if (!data) {
        ui_.Box("Atenção", kSemFinalizacao, ui::Icon::Warning);
        log_.Erro(kSemFinalizacao);
        return false;
    }
    inicio_ = data->AddDays(1);
    fb::Value evento;
    try {
        evento = dm_.Conexao.Scalar("SELECT FIRST 1 1 FROM CONDIA_TCE WHERE " +
                                        dm_.Colunas.INTEIRO("CONDIA_TCE", "IE", "IE") +
                                        " = 34 AND EVENTO = :EVENTO",
                                    {{"EVENTO", std::string("4.0.0.2")}});
    } catch (const std::exception& e) {
        ui_.Plain(std::string("O seguinte erro ocorreu:") + e.what());
        throw;
    }
    if (fb::IsNull(evento)) return true;
    const std::string tracos(74, '-');
    for (const char* linha :
         {tracos.c_str(), "ATENÇÃO: DEVIDO ALGUNS AJUSTES FEITOS PELO TCE-SP NOS BALANCETES DE FINALIZAÇÃO ",
          "         OS LANÇAMENTOS DE FINALIZAÇÃO DEVEM SER EFETUADOS NOVAMENTE",
          "SOLUÇÃO: FINALIZE O DIÁRIO E RECALCULE O BALANCETE DE VERIFICAÇÃO NOVAMENTE",
          "         CASO ESSA MENSAGEM NÃO DESAPARECER APÓS A FINALIZAÇÃO DO DIÁRIO E RECALCULO DO BALANCETE "
          "DE "
          "VERIFICAÇÃO SERÁ NECESSÁRIO ATUALIZAR O VORLIS E FINALIZAR NOVAMENTE",
          tracos.c_str()})
        log_.Erro(linha);
    log_.MostraPagina(LogGeracao::LOG_ERROS);
    return false;
}

bool Geracao::Gera() {
    log_.Insere("Descritor");
    TXMLDocument doc;
    mensal::TXMLBalanceteContabilGeral_t raiz =
        mensal::CRIA_CONTAS_CONTABEIS(doc, dm_.BASE_NAMESPACE(), static_cast<int>(Inteiro(ano_)), mes_);
    mensal::TXMLDescritorContabil_t descritor = raiz.Descritor();
    descritor.AnoExercicio(ano_);
    descritor.TipoDocumento(pacote_ + (mes_ == 13   ? "-ENCERRAMENTO-13-CONTA-CONTABIL"
                                       : mes_ == 14 ? "-ENCERRAMENTO-14-CONTA-CONTABIL"
                                                    : "-CONTA-CONTABIL"));
    descritor.Entidade(Inteiro(m_.CODIGO_ENTIDADE_AUDESP));
    descritor.Municipio(m_.CODIGO_SIAFI);
    descritor.DataCriacaoXML(Hoje());
    descritor.MesExercicio(mes_);
    log_.CompletaSecao();
    log_.Imagem(IMAGEM_GERADO);
    if (!log_.CONTINUA()) return false;

    if (!VerificaBalancete()) return false;
    VerificaTotais();
    std::set<std::string> contas14;
    if (mes_ == 14) contas14 = ContasDoDecimoQuarto();

    // A failed rows query was logged by sql: no file is written from an empty list.
    if (!log_.sql("ContaContabil", SqlLinhas(), parametros_)) return false;
    data::DataSet& q = dm_.QrGeral;
    auto lista = raiz.MovimentoMensal();
    int n = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        log_.ProcessaMensagens();
        // A cancel leaves no file: the earlier one stays as it was.
        if (!log_.CONTINUA()) return false;
        log_.AvancaSecao(++n);
        std::string conta = SemBrancos(q["BALCO"].AsString());
        fb::Decimal inicial = q["SALDO_INICIAL"].AsDecimal(2), credito = q["CREDI"].AsDecimal(2),
                    debito = q["DEBIT"].AsDecimal(2);
        if (mes_ == 14 && Zero(inicial) && Zero(credito) && Zero(debito) &&
            Zero(q["SALDO_FINAL"].AsDecimal(2)) && !contas14.count(conta))
            continue;
        std::string natureza = SemBrancos(q["D_C"].AsString());
        // The closing balance of the file is the balance of its own amounts (a loaded row may store another).
        fb::Decimal final{inicial.units + debito.units - credito.units, 2};
        mensal::TXMLMovimentoMensal_t mm = lista.Add();
        mensal::TXMLCodigoContabil_t codigo(mm.AddChild("CodigoContabil"));
        codigo.ContaContabil(conta);
        codigo.EntidadeCtb(q["CODAUDESP"].AsInteger());
        mensal::TXMLMovimentoContabil_t mov(mm.AddChild("MovimentoContabil"));
        mov.SaldoInicial(GeraContasContabeis::VALOR_ABSOLUTO_CONTABIL(inicial));
        mov.NatInicial(GeraContasContabeis::NATUREZA_SALDO(natureza, conta, inicial));
        mov.MovimentoCredito(credito);
        mov.MovimentoDebito(debito);
        mov.SaldoFinal(GeraContasContabeis::VALOR_ABSOLUTO_CONTABIL(final));
        mov.NatFinal(GeraContasContabeis::NATUREZA_SALDO(natureza, conta, final));
    }
    q.Close();
    log_.Imagem(comErros_ ? IMAGEM_ERRO : IMAGEM_GERADO);

    // The file's name carries no entity: another entity's file of the month may lie there.
    if (!CONFIRMA_SUBSTITUICAO(dm_, log_, m_.DIRETORIO_XML + nome_, std::to_string(descritor.Entidade()),
                               descritor.TipoDocumento()))
        return false;
    try {
        SALVA_XML(dm_, doc, m_.DIRETORIO_XML + nome_, mes_ == 13 ? "_13" : mes_ == 14 ? "_14" : "");
    } catch (const std::exception&) {
        ui_.Box("Atenção", kColetor, ui::Icon::Warning);
        throw;
    }
    return true;
}

bool Geracao::Existe(const std::string& condicao, const Parametros& p) {
    return !fb::IsNull(dm_.Conexao.Scalar("SELECT FIRST 1 1 FROM CONPLA_TCE_MES A WHERE " + condicao, p));
}

bool Geracao::Pergunta(const std::string& titulo, const std::string& texto) {
    return ui_.Box(titulo, texto, ui::Icon::Question, ui::Yes | ui::No, ui::No) == ui::Yes;
}

// The trial balance of the month: computed when missing or when the user asks; in the joint package the
// other entities' loaded trial balances are looked for.
bool Geracao::VerificaBalancete() {
    bool existe = Existe("A.MES = :MES AND " + escopo_, parametros_);
    auto recalcular = [this] {
        return Pergunta(
            "Recalcular Balancete?",
            "Deseja recalcular o balancete?\rJá foi encontrado um arquivo contendo o calculo do " + pacote_ +
                " do mês de " + textoMes_ + "!\rDeseja recalcular antes de gerar o arquivo XML ?");
    };
    if (!conjunto_) {
        if (existe && !recalcular()) return true;
        return Calcula();
    }
    if (existe) {
        // Rows of other entities alone are not the own entity's trial balance: it is computed without asking,
        // as when nothing is there, so that the joint file never leaves the own entity out.
        bool proprio = Existe("A.MES = :MES AND A.UG = :UG",
                              {{"MES", int64_t(mes_)}, {"UG", Inteiro(m_.EMPRESA_SELECIONADA)}});
        if ((!proprio || recalcular()) && !Calcula()) return false;
        return VerificaEntidades();
    }
    if (!Calcula()) return false;
    std::string frase =
        "Não foi encontrado os Lançamentos das Entidades no Balancete, é necessário efetuar a importação do "
        "arquivo XML das Contas Contábeis referente ao Mês de " +
        textoMes_;
    log_.Erro(frase + ".");
    comErros_ = true;
    return Pergunta("Atenção", frase + "!!!\rDeseja continuar mesmo assim?");
}

// The own entity's trial balance, computed headless. A computation that stopped leaves the month's rows as
// they were: no file is written from them.
bool Geracao::Calcula() {
    BalanceteAUDESP balancete(dm_);
    balancete.DECIDE_MESMO_CODAUDESP = true;
    if (balancete.CALCULA_BALANCETE(mes_, 0, m_.EMPRESA_SELECIONADA)) return true;
    log_.Imagem(IMAGEM_ERRO);
    log_.Erro("O balancete do mês de " + textoMes_ +
              " não foi calculado! O arquivo XML das Contas Contábeis não foi gerado.");
    return false;
}

// Joint package: every entity that delivers its own files must have its trial balance of the month here.
bool Geracao::VerificaEntidades() {
    data::DataSet& q = dm_.QrAux;
    q.Close();
    q.SetCommandText(
        "SELECT E.EMPRESA, E.NOME FROM TABEMPRESA E WHERE " + ENTREGA_PROPRIA("E") +
        " AND (E.DATA_EXT IS NULL OR E.DATA_EXT >= :INICIO) AND (EXISTS (SELECT 1 FROM DESDIS X WHERE "
        "X.EMPRESA = "
        "E.EMPRESA) OR EXISTS (SELECT 1 FROM RECDIS X WHERE X.EMPRESA = E.EMPRESA) OR EXISTS (SELECT 1 FROM "
        "DESORC X "
        "WHERE X.EMPRESA = E.EMPRESA) OR EXISTS (SELECT 1 FROM RECORC X WHERE X.EMPRESA = E.EMPRESA) OR "
        "EXISTS "
        "(SELECT 1 FROM DESCON X WHERE X.EMPRESA = E.EMPRESA)) ORDER BY E.EMPRESA");
    q.ClearParams();
    q.SetParam("INICIO", inicio_);
    q.Open();
    std::vector<std::pair<std::string, std::string>> entidades;
    for (q.First(); !q.Eof(); q.Next()) entidades.emplace_back(q["EMPRESA"].AsString(), q["NOME"].AsString());
    q.Close();
    for (const auto& [empresa, nome] : entidades) {
        if (Existe("A.MES = :MES AND A.UG = :UG", {{"MES", int64_t(mes_)}, {"UG", Inteiro(empresa)}}))
            continue;
        std::string frase =
            "Não foi encontrado os Lançamentos da Entidade " + empresa + "-" + nome +
            " no Balancete, é necessário efetuar a importação do arquivo XML das Contas Contábeis "
            "referente ao Mês de " +
            textoMes_;
        log_.Erro(frase + ".");
        log_.Erro("");
        comErros_ = true;
        if (!Pergunta("Atenção", frase + "!!!\rDeseja continuar mesmo assim?")) return false;
    }
    return true;
}

// The analytic accounts must add up to zero. A difference is shown and is a finding: the file is still
// written, but the run does not end in success with it.
void Geracao::VerificaTotais() {
    data::DataSet& q = dm_.QrAux;
    q.Close();
    q.SetCommandText(
        "SELECT CAST(SUM(A.SALDO_INICIAL) AS NUMERIC(18,2)) AS INICIAL, CAST(SUM(A.CREDI) - SUM(A.DEBIT) AS "
        "NUMERIC(18,2)) AS MOVIMENTO, CAST(SUM(A.SALDO_FINAL) AS NUMERIC(18,2)) AS FINAL FROM CONPLA_TCE_MES "
        "A "
        "INNER JOIN CONPLA_TCE P ON P.BALCO = A.BALCO WHERE P.TIPO = 'A' AND A.MES = :MES AND " +
        escopo_);
    q.ClearParams();
    for (const auto& [nome, valor] : parametros_) q.SetParam(nome, valor);
    q.Open();
    struct Total {
        const char* campo;
        const char* texto;
    };
    const Total totais[] = {
        {"INICIAL",
         "O total do Saldo inicial do balancete está diferente de zero! Entre no diário audesp, anexos, e "
         "confira o "
         "balancete!"},
        {"MOVIMENTO",
         "O total do movimento de crédito não confere com o total de movimento de débito! Entre no diário "
         "audesp, "
         "anexos, e confira o balancete!"},
        {"FINAL",
         "O total do Saldo Final do balancete está diferente de zero! Entre no diário audesp, anexos, e "
         "confira o "
         "balancete!"},
    };
    for (const Total& t : totais) {
        if (Zero(q[t.campo].AsDecimal(2))) continue;
        ui_.Box("BALANCETE COM ERROS!!!", t.texto, ui::Icon::Error);
        log_.Erro(t.texto);
        comErros_ = true;
        break;
    }
    q.Close();
}

// Month 14 keeps the accounts whose amounts are all zero only when the court needs them: the levels of the
// accounts that the current-account tables of the month use, and the synthetic accounts with an analytic
// descendant whose journal balance is not zero.
std::set<std::string> Geracao::ContasDoDecimoQuarto() {
    std::set<std::string> contas;
    data::DataSet& q = dm_.QrAux;
    std::string entidade;
    Parametros p{{"MES", std::string("14")}, {"EXERC", ano_}};
    if (!conjunto_) {
        entidade = porCodigo_
                       ? " AND T.ENTIDADE_ZUNT IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :COD)"
                       : " AND T.ENTIDADE_ZUNT = :EMP";
        if (porCodigo_)
            p["COD"] = parametros_.at("COD");
        else
            p["EMP"] = parametros_.at("EMP");
    }
    for (const TabelaContaCorrente& t : TABELAS_CONTA_CORRENTE) {
        q.Close();
        q.SetCommandText(
            "SELECT DISTINCT P.N1, P.N2, P.N3, P.N4, P.N5, P.N6, P.N7 FROM (SELECT DISTINCT T.CONTACONTABIL "
            "FROM " +
            std::string(t.tabela) + " T WHERE " +
            dm_.Colunas.MES_EXERCICIO(std::string(t.tabela), "T.", "MES", "EXERC") + entidade +
            ") X INNER JOIN CONPLA_TCE P ON P.BALCO = X.CONTACONTABIL");
        q.ClearParams();
        for (const auto& [nome, valor] : p) q.SetParam(nome, valor);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            for (int k = 1; k <= 7; ++k) {
                std::string nivel = SemBrancos(q["N" + std::to_string(k)].AsString());
                if (!nivel.empty()) contas.insert(nivel);
            }
        q.Close();
    }

    // Synthetic accounts of the month whose amounts are all zero (the scope's, or every unit's when joint).
    q.Close();
    q.SetCommandText(
        "SELECT A.BALCO, A.UG FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE P ON P.BALCO = A.BALCO WHERE A.MES "
        "= 14 AND "
        "P.TIPO = 'S' AND COALESCE(A.SALDO_INICIAL, 0) = 0 AND COALESCE(A.CREDI, 0) = 0 AND "
        "COALESCE(A.DEBIT, 0) = 0 "
        "AND COALESCE(A.SALDO_FINAL, 0) = 0" +
        std::string(conjunto_ ? "" : " AND " + escopo_) + " ORDER BY A.BALCO");
    q.ClearParams();
    if (!conjunto_)
        for (const auto& [nome, valor] : parametros_)
            if (nome != "MES") q.SetParam(nome, valor);
    q.Open();
    std::vector<std::pair<std::string, int64_t>> zeradas;
    for (q.First(); !q.Eof(); q.Next())
        zeradas.emplace_back(SemBrancos(q["BALCO"].AsString()), q["UG"].AsInteger());
    q.Close();
    if (zeradas.empty()) return contas;

    // The journal's accounts with a balance, read once: by unit, or over the units of the AUDESP code.
    std::map<int64_t, std::set<std::string>> comSaldo;  // unit (0 for the whole code) -> accounts
    q.SetCommandText(
        std::string("SELECT BALCO, ") + (porCodigo_ ? "0" : "UG") + " AS UG FROM CONDIA_TCE" +
        (porCodigo_ ? " WHERE UG IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :COD)" : "") +
        " GROUP BY BALCO" + (porCodigo_ ? "" : ", UG") +
        " HAVING " + SOMA_SQL("DEBIT") + " - " + SOMA_SQL("CREDI") + " <> 0");
    q.ClearParams();
    if (porCodigo_) q.SetParam("COD", Inteiro(m_.CODAUDESP));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        comSaldo[q["UG"].AsInteger()].insert(SemBrancos(q["BALCO"].AsString()));
    q.Close();
    for (const auto& [conta, ug] : zeradas) {
        std::string prefixo = conta;
        while (!prefixo.empty() && prefixo.back() == '0') prefixo.pop_back();
        if (prefixo.empty()) continue;
        auto it = comSaldo.find(porCodigo_ ? 0 : ug);
        if (it == comSaldo.end()) continue;
        auto c = it->second.lower_bound(prefixo);
        if (c != it->second.end() && c->compare(0, prefixo.size(), prefixo) == 0) contas.insert(conta);
    }
    return contas;
}

// The rows of the file: by account, then entity code; the joint package adds the consolidated row of each
// account (code 0), which comes first.
std::string Geracao::SqlLinhas() const {
    const std::string plano = " LEFT JOIN CONPLA_TCE P ON P.BALCO = A.BALCO";
    const std::string empresa = " LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.UG";
    const std::string somas =
        "SUM(A.SALDO_INICIAL) AS SALDO_INICIAL, SUM(A.CREDI) AS CREDI, SUM(A.DEBIT) AS DEBIT, "
        "SUM(A.SALDO_FINAL) AS "
        "SALDO_FINAL, P.D_C, P.TITCO";
    const std::string porCodigo = "SELECT A.MES, E.CODAUDESP, A.BALCO, " + somas + " FROM CONPLA_TCE_MES A" +
                                  empresa + plano + " WHERE A.MES = :MES AND " + escopo_ +
                                  " GROUP BY A.MES, E.CODAUDESP, A.BALCO, P.D_C, P.TITCO";
    const std::string comoGuardado =
        "SELECT A.MES, E.CODAUDESP, A.BALCO, A.SALDO_INICIAL, A.CREDI, A.DEBIT, A.SALDO_FINAL, P.D_C, "
        "P.TITCO FROM "
        "CONPLA_TCE_MES A" +
        empresa + plano + " WHERE A.MES = :MES AND " + escopo_;
    std::string sql = porCodigo_ ? porCodigo : comoGuardado;
    if (conjunto_)
        sql += " UNION ALL SELECT A.MES, 0, A.BALCO, " + somas + " FROM CONPLA_TCE_MES A" + plano +
               " WHERE A.MES = :MES AND " + escopo_ + " GROUP BY A.MES, A.BALCO, P.D_C, P.TITCO";
    return sql + " ORDER BY 3, 2";
}

}  // namespace

bool GeraContasContabeis::ContasContabeis(Mensais& m) { return Geracao(m).Executa(); }

std::string GeraContasContabeis::NATUREZA_SALDO(const std::string& natureza, const std::string& conta,
                                                const fb::Decimal& valor) {
    if (valor.units < 0) return "C";
    if (valor.units > 0) return "D";
    std::string n = SemBrancos(natureza);
    if (!n.empty()) return n;
    std::string c = SemBrancos(conta);
    if (!c.empty() && c[0] >= '0' && c[0] <= '9') return (c[0] - '0') % 2 == 1 ? "D" : "C";
    return "D";
}

fb::Decimal GeraContasContabeis::VALOR_ABSOLUTO_CONTABIL(const fb::Decimal& valor) {
    return valor.units < 0 ? fb::Decimal{-valor.units, valor.scale} : valor;
}

std::string GeraContasContabeis::NOME_ARQUIVO(const std::string& pacote, const std::string& ano, int mes,
                                              const std::string& textoMes) {
    std::string mm = (mes < 10 ? "0" : "") + std::to_string(mes);
    return pacote + "_" + ano + "_" + mm + "_" + textoMes + "_CONTA-CONTABIL_A.XML";
}
