#include "monthly/BalanceteAUDESP.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "common/Funcoes.h"
#include "database/TDM.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace {

using data::FieldDef;
using data::FieldType;

std::string SemBrancosFinais(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

std::string SemBrancos(const std::string& s) {
    size_t i = s.find_first_not_of(" \t");
    return i == std::string::npos ? std::string() : SemBrancosFinais(s.substr(i));
}

// One trial-balance row being built: amounts in cents.
struct Linha {
    int64_t saldoInicial = 0;
    int64_t credito = 0;
    int64_t debito = 0;
};

// Rows by account, then unit: the order they are written in.
using Linhas = std::map<std::pair<std::string, int64_t>, Linha>;

// How the scope restricts units; the condition is one of these texts, its values are bound.
enum class Escopo { Entidade, EntidadeMesmoCodigo, Unidades, Consolidado };

std::string CondicaoUnidades(Escopo e, const std::string& coluna) {
    switch (e) {
        case Escopo::Entidade:
            return coluna + " = :UG";
        case Escopo::EntidadeMesmoCodigo:
            // The entity itself always counts, also when its AUDESP code is missing from its register.
            return "(" + coluna + " = :UG OR " + coluna +
                   " IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :COD))";
        case Escopo::Unidades:
            return coluna + " <> 0";
        case Escopo::Consolidado:
            return coluna + " = 0";
    }
    return {};
}

// The journal lines of a phase: their period and entry kinds.
struct Fase {
    bool abertura;  // true: every line before `ate`; false: from `de` to `ate`, both included
    fb::Date de, ate;
    int ieMinimo, ieMaximo;
};

}  // namespace

BalanceteAUDESP::BalanceteAUDESP(TDM& dm) : cdsbalancete("cdsbalancete", &dm.Conexao), dm_(dm) {
    const unsigned chave = data::InUpdate | data::InWhere | data::InKey;
    cdsbalancete.AddField({"MES", FieldType::Integer, 0, 0, true, false, chave});
    cdsbalancete.AddField({"UG", FieldType::Integer, 0, 0, true, false, chave});
    cdsbalancete.AddField({"BALCO", FieldType::String, 18, 0, true, false, chave});
    cdsbalancete.AddField({"SALDO_INICIAL", FieldType::Decimal, 0, 2});
    cdsbalancete.AddField({"TITCO", FieldType::String, 90, 0, false, false, 0});
    cdsbalancete.AddField({"CREDI", FieldType::Decimal, 0, 2});
    cdsbalancete.AddField({"DEBIT", FieldType::Decimal, 0, 2});
    cdsbalancete.AddField({"SALDO_FINAL", FieldType::Decimal, 0, 2});
    for (const char* c : {"GRUPO", "TIPO", "D_C"})
        cdsbalancete.AddField({c, FieldType::String, 1, 0, false, false, 0});
    cdsbalancete.AddField({"ESPECIFIC", FieldType::String, 50, 0, false, false, 0});
    cdsbalancete.AddField({"CC", FieldType::String, 4, 0, false, true, 0});
    cdsbalancete.SetUpdateTable("CONPLA_TCE_MES");
    cdsbalancete.OnCalcFields = [](data::DataSet& ds) {
        std::string especific = ds["ESPECIFIC"].AsString();
        if (especific.empty()) return;
        ds["CC"] = ("(" + SO_NUMEROS(especific) + ")").substr(0, 4);
    };
    // The month's rows are rebuilt as a whole: after a refused row the others are not worth writing.
    cdsbalancete.OnReconcileError = [this](data::DataSet&, const data::UpdateError& e) {
        dm_.UI().Plain("Atenção: O seguinte erro ocorreu: \r\r" + e.message + "\r\r" +
                       "Operação Cancelada !!!");
        return data::ReconcileAction::Abort;
    };
}

std::optional<fb::Date> BalanceteAUDESP::DATA_ENCERRAMENTO(TDM& dm, const std::string& entidades,
                                                           const std::map<std::string, fb::Value>& parametros) {
    fb::Value v = dm.Conexao.Scalar("SELECT MAX(CONDIA_TCE.DATAE) FROM CONDIA_TCE WHERE " +
                                        dm.Colunas.INTEIRO("CONDIA_TCE", "IE", "CONDIA_TCE.IE") + " = 34" +
                                        entidades,
                                    parametros);
    if (fb::IsNull(v)) return std::nullopt;
    // The journal may keep the time of day: the closing date is the entries' day.
    return data::ToDate(v);
}

void BalanceteAUDESP::DECIDE_CODAUDESP(int TIPO, int64_t entidade) {
    CALCULA_MESMO_CODAUDESP = false;
    dm_.QrCliente.Close();
    dm_.QrCliente.Open();
    data::DataSet& cli = dm_.QrCliente;
    if (SemBrancos(cli["EST"].AsString()) != "SP" || TIPO != 0 ||
        SemBrancos(cli["ADP_TIPOBALANC"].AsString()) != "G")
        return;
    auto codigo = [this](const fb::Value& empresa) {
        return data::ToInteger(dm_.Conexao.Scalar("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :EMPRESA",
                                                  {{"EMPRESA", empresa}}));
    };
    CODAUDESP = static_cast<int>(codigo(entidade));
    // Without a window there is no entity chosen in it: the entity is compared with the client's own. An
    // entity without an AUDESP code groups with nobody.
    if (cli["EMPRESA"].IsNull()) return;
    CALCULA_MESMO_CODAUDESP = CODAUDESP != 0 && codigo(cli["EMPRESA"].AsValue()) == CODAUDESP;
}

bool BalanceteAUDESP::CALCULA_BALANCETE(int MES, int TIPO, const std::string& ENTIDADE) {
    if (MES < 0 || MES > 14)
        throw std::invalid_argument("Mês de referência inválido: " + std::to_string(MES));
    if (TIPO < 0 || TIPO > 2)
        throw std::invalid_argument("Tipo de balancete inválido: " + std::to_string(TIPO));
    int64_t entidade = 0;
    if (TIPO == 0) {
        std::string e = SemBrancos(ENTIDADE);
        if (e.empty() || e.size() > 9 || !E_NUMERICO(e))
            throw std::invalid_argument("Entidade inválida: " + ENTIDADE);
        entidade = std::stoll(e);
    }
    if (DECIDE_MESMO_CODAUDESP) DECIDE_CODAUDESP(TIPO, entidade);

    auto espera = dm_.UI().Wait("Calculando...");

    dm_.QrCliente.Close();
    dm_.QrCliente.Open();
    int ano = static_cast<int>(dm_.QrCliente["MEXER"].AsInteger());
    if (ano < 1 || ano > 9999)
        throw std::runtime_error("O exercício do cliente (CADCLI.MEXER) não está informado.");

    if (data::ToInteger(
            dm_.Conexao.Scalar("SELECT COUNT(*) FROM CONPLA_TCE WHERE COALESCE(TRIM(N1), '') = ''")) > 0) {
        dm_.UI().Box(
            "Calculo cancelado! Plano de contas desatualizado!",
            "É necessário atualizar o plano de contas! Entre no módulo de prestação de contas Audesp, no "
            "menu plano de contas, opção atualizar plano, e efetue a atualização! ",
            ui::Icon::Warning);
        return false;
    }

    Escopo escopo = TIPO == 1                 ? Escopo::Unidades
                    : TIPO == 2               ? Escopo::Consolidado
                    : CALCULA_MESMO_CODAUDESP ? Escopo::EntidadeMesmoCodigo
                                              : Escopo::Entidade;
    std::map<std::string, fb::Value> escopoParams;
    if (escopo == Escopo::Entidade || escopo == Escopo::EntidadeMesmoCodigo) escopoParams["UG"] = entidade;
    if (escopo == Escopo::EntidadeMesmoCodigo) escopoParams["COD"] = int64_t(CODAUDESP);

    // Periods. Entries dated 1 January are the opening entries: they belong to January's opening balance.
    Fase abertura{true, {}, {}, -32768, 31}, movimento{false, {}, {}, -32768, 31};
    if (MES <= 12) {
        fb::Date inicio{ano, MES == 0 ? 1 : MES, MES == 1 ? 2 : 1};
        fb::Date fim = MES == 0 ? inicio : fb::Date{ano, MES, ULTIMO_DIA_MES(MES, ano)};
        abertura.ate = inicio;
        movimento.de = inicio;
        movimento.ate = fim;
    } else {
        // The closing periods: the balance of every entry up to the closing date, then the closing entries.
        // The closing date of the entities computed: another entity may close on another day.
        const bool umaEntidade = escopo == Escopo::Entidade || escopo == Escopo::EntidadeMesmoCodigo;
        std::optional<fb::Date> d =
            DATA_ENCERRAMENTO(dm_, umaEntidade ? " AND " + CondicaoUnidades(escopo, "CONDIA_TCE.UG") : "",
                              umaEntidade ? escopoParams : std::map<std::string, fb::Value>{});
        if (!d) {
            dm_.UI().Box("Atenção",
                         MES == 13
                             ? "Não foi encontrado nenhum lançamento de encerramento! Portanto não será "
                               "possível calcular o balancete!"
                             : "Não foi encontrado nenhum lançamento de finalização! Portanto não será "
                               "possível calcular o balancete!",
                         ui::Icon::Warning);
            return false;
        }
        abertura.ate = d->AddDays(1);
        if (MES == 14) abertura.ieMaximo = 33;
        movimento.de = movimento.ate = *d;
        movimento.ieMinimo = MES == 13 ? 32 : 34;
        movimento.ieMaximo = MES == 13 ? 33 : 34;
    }


    // Each phase: one pass over the journal, summed per account (and unit); the sums reach the account's
    // parent levels of the chart in memory. An account missing from the chart has no parents.
    const int niveis = TDM::NIVEIS_MASCARA(TDM::MASCARA_CONTA);
    bool consolidado = escopo == Escopo::Consolidado;
    // One entity's lines all carry its unit: they are grouped by account alone, the engine sorting them on
    // one column instead of two, and every row is the entity's.
    const bool umaUnidade = escopo == Escopo::Entidade;
    const bool porUnidade = !consolidado && !umaUnidade;
    std::string colunasNiveis;
    for (int k = 1; k <= niveis; ++k) colunasNiveis += ", P.N" + std::to_string(k);
    std::string filtroDiario;
    if (escopo == Escopo::Entidade || escopo == Escopo::EntidadeMesmoCodigo)
        filtroDiario = " AND " + CondicaoUnidades(escopo, "UG");

    Linhas linhas;
    auto soma = [&](const Fase& f) {
        data::DataSet& q = dm_.QrAux;
        q.Close();
        q.SetCommandText("SELECT J.BALCO, J.UG, J.CREDI, J.DEBIT" + colunasNiveis + " FROM (SELECT BALCO, " +
                         std::string(porUnidade ? "UG" : "0") +
                         " AS UG, " + SOMA_SQL("CREDI") + " AS CREDI, " + SOMA_SQL("DEBIT") +
                         " AS DEBIT FROM CONDIA_TCE WHERE " +
                         (f.abertura ? "DATAE < :ATE" : "DATAE >= :DE AND DATAE < :APOS") + " AND " +
                         dm_.Colunas.INTEIRO("CONDIA_TCE", "IE", "IE") +
                         " BETWEEN CAST(:IE1 AS INTEGER) AND CAST(:IE2 AS INTEGER)" + filtroDiario +
                         " GROUP BY BALCO" +
                         (porUnidade ? ", UG" : "") + ") J LEFT JOIN CONPLA_TCE P ON P.BALCO = J.BALCO");
        q.ClearParams();
        // The last day is taken whole, as the range up to the next day: the journal may keep the time of day.
        if (f.abertura) {
            q.SetParam("ATE", f.ate);
        } else {
            q.SetParam("DE", f.de);
            q.SetParam("APOS", f.ate.AddDays(1));
        }
        q.SetParam("IE1", int64_t(f.ieMinimo));
        q.SetParam("IE2", int64_t(f.ieMaximo));
        for (auto& [nome, valor] : escopoParams) q.SetParam(nome, valor);
        q.Open();
        std::vector<std::string> contas;
        for (q.First(); !q.Eof(); q.Next()) {
            std::string balco = SemBrancosFinais(q["BALCO"].AsString());
            if (balco.empty()) continue;  // a line without an account has no row to go to
            int64_t ug = umaUnidade ? entidade : q["UG"].AsInteger();
            int64_t credito = q["CREDI"].AsDecimal(2).units, debito = q["DEBIT"].AsDecimal(2).units;
            // The account and its parents, each once: a parent's row sums the lines of its whole branch.
            contas.assign(1, balco);
            for (int k = 1; k <= niveis; ++k) {
                std::string nivel = SemBrancosFinais(q["N" + std::to_string(k)].AsString());
                if (!nivel.empty() && std::find(contas.begin(), contas.end(), nivel) == contas.end())
                    contas.push_back(nivel);
            }
            for (const std::string& conta : contas) {
                Linha& l = linhas[{conta, ug}];
                if (f.abertura) {
                    l.saldoInicial += debito - credito;
                } else {
                    l.credito += credito;
                    l.debito += debito;
                }
            }
        }
        q.Close();
    };

    // The month's rows of the scope are replaced as a whole, or not at all.
    Gravacao gravacao(dm_);
    std::map<std::string, fb::Value> apagar = escopoParams;
    apagar["MES"] = int64_t(MES);
    dm_.Conexao.Execute("DELETE FROM CONPLA_TCE_MES WHERE MES = :MES AND " + CondicaoUnidades(escopo, "UG"),
                        apagar);

    soma(abertura);
    soma(movimento);

    data::DataSet& ds = cdsbalancete;
    ds.Close();
    ds.SetIndexFieldNames("");
    ds.SetCommandText(std::string(SQL_BALANCETE) + " WHERE A.MES = :MES AND " +
                      CondicaoUnidades(escopo, "A.UG"));
    ds.ClearParams();
    for (auto& [nome, valor] : apagar) ds.SetParam(nome, valor);
    ds.Open();
    for (const auto& [chave, l] : linhas) {
        ds.Append();
        ds["MES"] = int64_t(MES);
        ds["UG"] = chave.second;
        ds["BALCO"] = chave.first;
        ds["SALDO_INICIAL"] = fb::Decimal{l.saldoInicial, 2};
        ds["CREDI"] = fb::Decimal{l.credito, 2};
        ds["DEBIT"] = fb::Decimal{l.debito, 2};
        ds["SALDO_FINAL"] = fb::Decimal{l.saldoInicial + l.debito - l.credito, 2};
        ds.Post();
    }
    gravacao.Aplica(ds);
    bool gravado = gravacao.Conclui();
    ds.Close();
    ds.SetIndexFieldNames("BALCO;UG");
    return gravado;
}
