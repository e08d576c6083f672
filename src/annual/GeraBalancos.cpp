#include "annual/GeraBalancos.h"

#include <ctime>
#include <set>
#include <vector>

#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "common/SalvaXml.h"
#include "database/Caminhos.h"
#include "database/TDM.h"
#include "model/annual/Balancos.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

using namespace balancos;
using data::DataSet;
using fb::Value;

namespace {

using Parametros = std::map<std::string, Value>;

using texto::Trim;

// Amounts are summed exactly, in cents.
int64_t Centavos(const Value& v) { return fb::IsNull(v) ? 0 : data::ToDecimal(v, 2).units; }
fb::Decimal Valor(int64_t centavos) { return fb::Decimal{centavos, 2}; }

// Which entries of the journal a total reads.
enum class Lancamentos {
    Abertura,        // the opening balance (IE 1), any date
    Exercicio,       // IE up to 33, any date
    AteOFim,         // IE up to 33, up to 31 December
    SemPrimeiroDia,  // IE up to 33, after 1 January and up to 31 December
    Variacoes,       // IE from 4 to 33, up to 31 December
};

enum class Formula { CreditosMenosDebitos, DebitosMenosCreditos, Creditos, Debitos };
enum class Fluxo { Nenhum, Entrada, Saida };

using Escreve = void (*)(const TXMLBalancosEntidadeType&, const fb::Decimal&);

// One value of a statement: its label in the log, the accounts (prefixes) it sums and those it leaves out.
struct Total {
    const char* rotulo;
    Formula formula;
    Lancamentos lancamentos;
    std::vector<const char*> contas;
    std::vector<const char*> exceto;
    Fluxo fluxo;
    Escreve escreve;
};

// The budget balance: one statement of four totals, each by its code.
const Total ORCAMENTARIO[] = {
    {"      Receita Prevista Atualizada........: ",
     Formula::CreditosMenosDebitos,
     Lancamentos::AteOFim,
     {"2911"},
     {},
     Fluxo::Nenhum,
     [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
         b.BalancoOrcamentario().ReceitaPrevistaAtualizada(v);
     }},
    {"      Total da  Receita Arrecadada......: ",
     Formula::DebitosMenosCreditos,
     Lancamentos::AteOFim,
     {"19114", "19115"},
     {},
     Fluxo::Nenhum,
     [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
         b.BalancoOrcamentario().TotalReceitaArrecadada(v);
     }},
    {"      Dotação  Utilizada....................: ",
     Formula::DebitosMenosCreditos,
     Lancamentos::AteOFim,
     {"19211", "19212", "19215", "19213", "19214"},
     {},
     Fluxo::Nenhum,
     [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
         b.BalancoOrcamentario().DotacaoAtualizada(v);
     }},
    {"      Total da Despesa Empenhada......: ",
     Formula::CreditosMenosDebitos,
     Lancamentos::AteOFim,
     {"29213"},
     {},
     Fluxo::Nenhum,
     [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
         b.BalancoOrcamentario().TotalDespesaEmpenhada(v);
     }},
};
const char* const ORCAMENTARIO_NAO_ENCONTRADO[] = {
    "Receita Prevista não encontrada!!!", "Receita Arrecadada não encontrada!!!",
    "Dotação Atualizada não encontrada!!!", "Despesa Empenhada não encontrada!!!"};

const std::vector<const char*> EXTRA_ORCAMENTARIAS = {"2121602", "212220205", "212220206", "2111",
                                                      "2112",    "2113",      "2114",      "2116"};
const std::vector<const char*> DISPONIVEL = {"11111", "11112", "11113", "11114"};

const Total FINANCEIRO[] = {
    {"      Saldo do Exercício Anterior.........: ",
     Formula::DebitosMenosCreditos,
     Lancamentos::Abertura,
     DISPONIVEL,
     {},
     Fluxo::Nenhum,
     [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
         b.BalancoFinanceiro().SaldoExercAnterior(v);
     }},
    {"      Total da Receita Orçamentária.....: ",
     Formula::DebitosMenosCreditos,
     Lancamentos::Exercicio,
     {"19114", "19115"},
     {},
     Fluxo::Nenhum,
     [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
         b.BalancoFinanceiro().TotalReceitaOrcamentaria(v);
     }},
    {"      Total da Receita Extra Orçament..: ",
     Formula::Creditos,
     Lancamentos::SemPrimeiroDia,
     EXTRA_ORCAMENTARIAS,
     {},
     Fluxo::Entrada,
     [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
         b.BalancoFinanceiro().TotalReceitaExtraOrcamentaria(v);
     }},
    {"      Total da Despesa Orçamentária...: ",
     Formula::CreditosMenosDebitos,
     Lancamentos::AteOFim,
     {"29213"},
     {},
     Fluxo::Nenhum,
     [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
         b.BalancoFinanceiro().TotalDespesaOrcamentaria(v);
     }},
    {"      Total da Despesa Extra Orçament: ",
     Formula::Debitos,
     Lancamentos::SemPrimeiroDia,
     EXTRA_ORCAMENTARIAS,
     {},
     Fluxo::Saida,
     [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
         b.BalancoFinanceiro().TotalDespesaExtraOrcamentaria(v);
     }},
    {"      Saldo Exercício Atual................: ",
     Formula::DebitosMenosCreditos,
     Lancamentos::AteOFim,
     DISPONIVEL,
     {},
     Fluxo::Nenhum,
     [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
         b.BalancoFinanceiro().SaldoExercAtual(v);
     }},
};

const Total PATRIMONIAL[] = {
    {"      Total Ativo Financeiro...............: ",
     Formula::DebitosMenosCreditos,
     Lancamentos::AteOFim,
     {"11111", "11112", "11113", "11114", "1121", "1122", "1123", "1124", "1125", "1126", "1129", "1141",
      "1149"},
     {},
     Fluxo::Nenhum,
     [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
         b.BalancoPatrimonial().TotalAtivoFinanceiro(v);
     }},
    {"      Total Ativo Permanente.............: ",
     Formula::DebitosMenosCreditos,
     Lancamentos::AteOFim,
     {"11311", "11313", "11316", "11317", "11318", "11319", "1138", "1139", "14212", "11312",
      "14211", "121",   "116",   "12211", "1222",  "1223",  "1224", "1132", "1225",  "115",
      "141",   "12215", "143",   "1429",  "1439",  "1431",  "1432", "1433", "1438"},
     {},
     Fluxo::Nenhum,
     [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
         b.BalancoPatrimonial().TotalAtivoPermanente(v);
     }},
    // Unlike the extra-budget totals, the financial liabilities leave 2113 out.
    {"      Total Passivo Financeiro............: ",
     Formula::CreditosMenosDebitos,
     Lancamentos::AteOFim,
     {"212160201", "212160202", "212160203", "212220205", "212220206", "2111",  "2112",  "2114",
      "2116",      "21211",     "21212",     "21213",     "21214",     "21215", "21217", "21218",
      "21219",     "2122",      "2123",      "2124",      "2141",      "2142",  "2149"},
     {},
     Fluxo::Nenhum,
     [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
         b.BalancoPatrimonial().TotalPassivoFinanceiro(v);
     }},
    {"      Total Passivo Permanente..........: ",
     Formula::CreditosMenosDebitos,
     Lancamentos::AteOFim,
     {"22211", "22212", "22219", "22221", "22222", "221", "2223", "2224", "2225"},
     {},
     Fluxo::Nenhum,
     [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
         b.BalancoPatrimonial().TotalPassivoPermanente(v);
     }},
};

const Total VARIACAO_ATIVA{
    "      Total das Variações Ativas..........: ",
    Formula::CreditosMenosDebitos,
    Lancamentos::Variacoes,
    {"41",    "6111",  "42",    "6112",  "49",    "47",    "48",    "61212", "61217", "6122",
     "61311", "61312", "61313", "61314", "61331", "61332", "61333", "61339", "621",   "622",
     "62311", "62312", "62313", "62314", "62315", "62316", "62317", "62318", "62319", "62321",
     "62322", "62323", "62328", "6233",  "6234",  "6235",  "6238",  "6239",  "6237"},
    {"6223307"},
    Fluxo::Nenhum,
    [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
        b.DemVariacoesPatrimoniais().TotalVariacoesAtivas(v);
    }};
// 5223307 is the code whose digits 2 to 7 are 223307 among the 522 accounts.
const Total VARIACAO_PASSIVA{"      Total das Variações Passivas.......: ",
                             Formula::DebitosMenosCreditos,
                             Lancamentos::Variacoes,
                             {"33",    "5111",  "34",    "5112",  "51212", "51217", "5122",  "51311", "51312",
                              "51313", "51317", "51318", "51319", "51331", "51333", "51337", "51339", "521",
                              "522",   "52311", "52312", "52313", "52314", "52315", "52317", "52318", "52321",
                              "52322", "52323", "52328", "5233",  "5234",  "5238",  "5237"},
                             {"5223307"},
                             Fluxo::Nenhum,
                             [](const TXMLBalancosEntidadeType& b, const fb::Decimal& v) {
                                 b.DemVariacoesPatrimoniais().TotalVariacoesPassivas(v);
                             }};
const char* const RESULTADO = "      Resultado Econômico................: ";

// The accounts of the financial flows of the "F" accounts (the extra-budget totals take them in).
const std::vector<const char*> FLUXO_CONTAS = {"112", "114", "115", "122", "212",
                                               "214", "22",  "24",  "5",   "6"};
const std::vector<const char*> FLUXO_EXCETO = {"21216"};

// "J.BALCO STARTING WITH :P1 OR ..." for the prefixes, with their values in p; n numbers the parameters.
std::string Prefixos(const std::vector<const char*>& prefixos, Parametros& p, int& n) {
    std::string r;
    for (const char* c : prefixos) {
        std::string nome = "P" + std::to_string(++n);
        r += (r.empty() ? "" : " OR ") + std::string("J.BALCO STARTING WITH :") + nome;
        p[nome] = std::string(c);
    }
    return r;
}

}  // namespace

std::string FORMATA_VALOR_LOG(const fb::Decimal& valor) {
    std::string s = FORMATA_VALOR_XML(valor);  // "-1234.50"
    bool negativo = !s.empty() && s[0] == '-';
    if (negativo) s.erase(0, 1);
    size_t ponto = s.find('.');
    std::string inteiro = s.substr(0, ponto), milhares;
    for (size_t i = 0; i < inteiro.size(); ++i) {
        if (i > 0 && (inteiro.size() - i) % 3 == 0) milhares += ',';
        milhares += inteiro[i];
    }
    return (negativo ? "-" : "") + milhares + s.substr(ponto);
}

std::string GeraBalancos::NOME_ARQUIVO(const std::string& pacote, int ano) {
    return "AUDESP_BALANCO_" + pacote + "_" + std::to_string(ano) + ".XML";
}

GeraBalancos::GeraBalancos(Anuais& a) : a_(a) {}

namespace {

// The work of one run of the generator.
class Balancos {
  public:
    Balancos(Anuais& a, int ano) : a_(a), dm_(a.DM()), log_(a.Log()), ano_(ano) {}

    FimGerador Gera();

  private:
    // The journal condition of a kind of entries, with the entity filter of the block.
    std::string Condicao(Lancamentos l, Parametros& p) const;
    // The sum a total asks for, before the flows.
    std::string Soma(Formula f) const;
    // The entity's journal read once, summed per account and kind of entry (the block's filter).
    void LeDiario();
    // A total from those sums (the flows of the F accounts added where it takes them).
    int64_t Calcula(const Total& t) const;
    // Logs a value (its own row, done image) and writes it; answers false when the user cancelled.
    bool Registra(const Total& t, int64_t centavos, int imagem = IMAGEM_GERADO);
    bool Cancelou() {
        log_.ProcessaMensagens();
        return log_.CANCELA();
    }
    int DescritorEntidade();
    // The blocks of the file: each with its log text, its AUDESP code and its entity filter.
    struct Bloco {
        std::string titulo;
        Value codaudesp;
        Value empresa;  // without grouping: the entity's own code
    };
    std::vector<Bloco> Blocos();

    Anuais& a_;
    TDM& dm_;
    LogGeracao& log_;
    int ano_;
    TXMLBalancosEntidadeType bloco_;
    std::string filtro_;
    Parametros filtroP_;
    // The sums of one account for one kind of entry (Classe) and one kind of date (Data).
    struct Parcela {
        std::string balco;
        bool f = false;  // an account of the chart's group 'F'
        int classe = 0, data = 0;
        int64_t creditos = 0, debitos = 0;
    };
    std::vector<Parcela> parcelas_;
    int64_t entrada_ = 0, saida_ = 0;
};

std::string Balancos::Condicao(Lancamentos l, Parametros& p) const {
    // The entry kind compared as a number, whatever the suite keeps.
    const std::string ie = dm_.Colunas.INTEIRO("CONDIA_TCE", "IE", "J.IE");
    std::string c;
    switch (l) {
        case Lancamentos::Abertura:
            c = ie + " = 1";
            break;
        case Lancamentos::Exercicio:
            c = ie + " <= 33";
            break;
        case Lancamentos::AteOFim:
            c = ie + " <= 33 AND J.DATAE < :APOS";
            break;
        case Lancamentos::SemPrimeiroDia:
            c = ie + " <= 33 AND J.DATAE >= :SEGUNDO AND J.DATAE < :APOS";
            p["SEGUNDO"] = fb::Date{ano_, 1, 2};
            break;
        case Lancamentos::Variacoes:
            c = ie + " >= 4 AND " + ie + " <= 33 AND J.DATAE < :APOS";
            break;
    }
    // Whole days, as ranges up to the next day: the journal may keep the time of day.
    if (c.find(":APOS") != std::string::npos) p["APOS"] = fb::Date{ano_ + 1, 1, 1};
    for (const auto& [k, v] : filtroP_) p[k] = v;
    return c + " AND " + filtro_;
}

std::string Balancos::Soma(Formula f) const {
    switch (f) {
        case Formula::CreditosMenosDebitos:
            return SOMA_SQL("J.CREDI") + " - " + SOMA_SQL("J.DEBIT");
        case Formula::DebitosMenosCreditos:
            return SOMA_SQL("J.DEBIT") + " - " + SOMA_SQL("J.CREDI");
        case Formula::Creditos:
            return SOMA_SQL("J.CREDI");
        case Formula::Debitos:
            return SOMA_SQL("J.DEBIT");
    }
    return {};
}

// Kinds of entry and of date, as the pass over the journal sorts them.
enum Classe { IE_ABERTURA = 1, IE_ORCAMENTO = 2, IE_EXERCICIO = 3 };  // IE 1; IE below 4; IE 4 to 33
enum DataLancamento {
    SEM_DATA = 0,
    ANTES = 1,
    PRIMEIRO_DIA = 2,
    NO_ANO = 3
};  // dates after 31/12 are left out

bool Considera(Lancamentos l, int classe, int data) {
    switch (l) {
        case Lancamentos::Abertura:
            return classe == IE_ABERTURA;
        case Lancamentos::Exercicio:
            return true;
        case Lancamentos::AteOFim:
            return data != SEM_DATA;
        case Lancamentos::SemPrimeiroDia:
            return data == NO_ANO;
        case Lancamentos::Variacoes:
            return classe == IE_EXERCICIO && data != SEM_DATA;
    }
    return false;
}

bool DaConta(const std::string& balco, const std::vector<const char*>& prefixos) {
    for (const char* p : prefixos)
        if (balco.rfind(p, 0) == 0) return true;
    return false;
}

void Balancos::LeDiario() {
    Parametros p = filtroP_;
    p["INICIO"] = fb::Date{ano_, 1, 1};
    p["SEGUNDO"] = fb::Date{ano_, 1, 2};
    p["APOS"] = fb::Date{ano_ + 1, 1, 1};
    // Entries after 31 December (or without a date) count only in the totals of any date; entries without a
    // kind, or of the final closing, in none. Days are ranges up to the next day: the journal may keep the
    // time of day.
    DataSet q("", &dm_.Conexao);
    const std::string ie = dm_.Colunas.INTEIRO("CONDIA_TCE", "IE", "J.IE");
    q.SetCommandText(
        "SELECT J.BALCO, CASE WHEN " + ie + " = 1 THEN 1 WHEN " + ie +
        " < 4 THEN 2 ELSE 3 END AS CLASSE, "
        "CASE WHEN J.DATAE IS NULL OR J.DATAE >= :APOS THEN 0 WHEN J.DATAE < :INICIO THEN 1 WHEN J.DATAE < "
        ":SEGUNDO THEN 2 ELSE 3 END AS DATA, MAX(C.GRUPO) AS GRUPO, " +
        SOMA_SQL("J.CREDI") + " AS CREDI, " + SOMA_SQL("J.DEBIT") +
        " AS DEBIT FROM CONDIA_TCE J LEFT JOIN CONPLA_TCE C ON C.BALCO = J.BALCO WHERE " + ie + " <= 33 AND " +
        filtro_ + " GROUP BY 1, 2, 3");
    for (const auto& [k, v] : p) q.SetParam(k, v);
    q.SetUnidirectional(true);
    q.Open();
    parcelas_.clear();
    for (q.First(); !q.Eof(); q.Next())
        parcelas_.push_back({Trim(q["BALCO"].AsString()), Trim(q["GRUPO"].AsString()) == "F",
                             static_cast<int>(q["CLASSE"].AsInteger()),
                             static_cast<int>(q["DATA"].AsInteger()), Centavos(q["CREDI"].AsValue()),
                             Centavos(q["DEBIT"].AsValue())});
    q.Close();

    // The flows of the F accounts: per account, what came in (credits over debits) or went out.
    std::map<std::string, int64_t> liquido;
    for (const Parcela& x : parcelas_)
        if (x.f && x.classe == IE_EXERCICIO && x.data != SEM_DATA && DaConta(x.balco, FLUXO_CONTAS) &&
            !DaConta(x.balco, FLUXO_EXCETO))
            liquido[x.balco] += x.creditos - x.debitos;
    entrada_ = saida_ = 0;
    for (const auto& [conta, l] : liquido) {
        if (l > 0) entrada_ += l;
        if (l < 0) saida_ -= l;
    }
}

int64_t Balancos::Calcula(const Total& t) const {
    int64_t c = 0, d = 0;
    for (const Parcela& x : parcelas_) {
        if (!Considera(t.lancamentos, x.classe, x.data) || !DaConta(x.balco, t.contas) ||
            DaConta(x.balco, t.exceto))
            continue;
        c += x.creditos;
        d += x.debitos;
    }
    int64_t total = 0;
    switch (t.formula) {
        case Formula::CreditosMenosDebitos:
            total = c - d;
            break;
        case Formula::DebitosMenosCreditos:
            total = d - c;
            break;
        case Formula::Creditos:
            total = c;
            break;
        case Formula::Debitos:
            total = d;
            break;
    }
    if (t.fluxo == Fluxo::Entrada) total += entrada_;
    if (t.fluxo == Fluxo::Saida) total += saida_;
    return total;
}

bool Balancos::Registra(const Total& t, int64_t centavos, int imagem) {
    t.escreve(bloco_, Valor(centavos));
    log_.ProgressoSecao(1);
    log_.Insere(t.rotulo + FORMATA_VALOR_LOG(Valor(centavos)));
    log_.Imagem(imagem);
    return !Cancelou();
}

int Balancos::DescritorEntidade() {
    const std::string tce = Trim(a_.TCE);
    if (!tce.empty() && tce.size() <= 18 && E_NUMERICO(tce) && std::stoll(tce) != 0)
        return static_cast<int>(std::stoll(tce));
    if (a_.GERA_CODIGO_AUDESP) return static_cast<int>(data::ToInteger(Value(Trim(a_.CODAUDESP))));
    if (!a_.Conjunto())
        return static_cast<int>(
            data::ToInteger(dm_.Conexao.Scalar("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :E",
                                               {{"E", data::ToInteger(Value(Trim(a_.ENTIDADE)))}})));
    // The joint package speaks for the client's own entity; without it, for the first entity of type 1, and
    // then for the first that generates its own files.
    return static_cast<int>(data::ToInteger(dm_.Conexao.Scalar(
        "SELECT FIRST 1 E.CODAUDESP FROM TABEMPRESA E WHERE E.EMPRESA = (SELECT FIRST 1 C.EMPRESA FROM "
        "CADCLI C) "
        "OR TRIM(LEADING '0' FROM TRIM(E.TIPO)) = '1' OR E.GERA_AUDESP = 'S' ORDER BY CASE WHEN E.EMPRESA = (SELECT FIRST 1 "
        "C.EMPRESA FROM CADCLI C) THEN 0 WHEN TRIM(LEADING '0' FROM TRIM(E.TIPO)) = '1' THEN 1 ELSE 2 END, E.EMPRESA")));
}

std::vector<Balancos::Bloco> Balancos::Blocos() {
    DataSet& q = dm_.QrAux;
    q.Close();
    q.ClearParams();
    const bool conjunto = a_.Conjunto(), grupo = a_.GERA_CODIGO_AUDESP;
    if (!conjunto && !grupo) {
        q.SetCommandText("SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :E");
        q.SetParam("E", data::ToInteger(Value(Trim(a_.ENTIDADE))));
    } else if (!conjunto) {
        q.SetCommandText(
            "SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA WHERE CODAUDESP = :C ORDER BY EMPRESA");
        q.SetParam("C",
                   Trim(a_.CODAUDESP).empty() ? Value() : Value(data::ToInteger(Value(Trim(a_.CODAUDESP)))));
    } else {
        // The own entity first: with grouping, its block speaks for every entity of its code.
        q.SetCommandText(
            "SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA ORDER BY CASE WHEN EMPRESA = (SELECT FIRST 1 "
            "EMPRESA FROM CADCLI) THEN 0 ELSE 1 END, EMPRESA");
    }
    q.Open();
    std::vector<Bloco> blocos;
    if (!conjunto && grupo) {
        // One block for the whole group, named after every entity in it.
        std::string nomes;
        for (q.First(); !q.Eof(); q.Next()) nomes += (nomes.empty() ? "" : " e ") + q["NOME"].AsString();
        if (!q.IsEmpty()) {
            q.First();
            blocos.push_back({"Entidade(s): " + nomes, q["CODAUDESP"].AsValue(), Value()});
        }
    } else {
        std::set<int64_t> codigos;
        for (q.First(); !q.Eof(); q.Next()) {
            const Value& cod = q["CODAUDESP"].AsValue();
            // Grouping: a block covers every entity of its code, so each code is reported once.
            if (grupo && !fb::IsNull(cod) && !codigos.insert(data::ToInteger(cod)).second) continue;
            blocos.push_back({"Entidade: " + q["NOME"].AsString(), cod, q["EMPRESA"].AsValue()});
        }
    }
    q.Close();
    return blocos;
}

FimGerador Balancos::Gera() {
    const std::string nome = GeraBalancos::NOME_ARQUIVO(a_.TextoPacote(), ano_);
    log_.ArquivoAtual("Dados de Balanço");

    TXMLDocument doc;
    TXMLBalancosType raiz = CRIA_BALANCOS(doc, dm_.BASE_NAMESPACE(), dm_.XSD_BALANCOS);

    log_.ProgressoSecao(1);
    log_.Insere("Descritor");
    TXMLDescritorType d = raiz.Descritor();
    d.AnoExercicio(ano_ + 1);
    d.TipoDocumento(a_.Conjunto() ? "Dados de Balanços Conjuntos" : "Dados de Balanços Isolados");
    d.Entidade(DescritorEntidade());
    d.Municipio(a_.SIAFI);
    std::time_t agora = std::time(nullptr);
    char hoje[11];
    std::strftime(hoje, sizeof hoje, "%Y-%m-%d", std::localtime(&agora));
    d.DataCriacaoXML(hoje);
    d.AnoReferencia(ano_);
    log_.Imagem(IMAGEM_GERADO);

    for (const Bloco& b : Blocos()) {
        log_.ProgressoSecao(1);
        log_.Insere(b.titulo);
        log_.Imagem(IMAGEM_GERADO);
        bloco_ = raiz.BalancosEntidade().Add();
        filtroP_.clear();
        if (a_.GERA_CODIGO_AUDESP) {
            bloco_.EntidadeCtb(data::ToInteger(b.codaudesp));
            filtro_ = "J.UG IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :COD)";
            filtroP_["COD"] = b.codaudesp;
        } else {
            bloco_.EntidadeCtb(data::ToInteger(b.codaudesp));
            filtro_ = "J.UG = :EMP";
            filtroP_["EMP"] = b.empresa;
        }

        // The budget balance: one statement of four totals, found by their codes.
        Parametros p;
        int n = 0;
        std::string sql;
        for (size_t i = 0; i < std::size(ORCAMENTARIO); ++i) {
            const Total& t = ORCAMENTARIO[i];
            sql += (i ? " UNION ALL " : "") + std::string("SELECT CAST('") + std::to_string(i + 1) +
                   "' AS VARCHAR(1)) AS COD, " + Soma(t.formula) +
                   " AS SALDO_FINAL FROM CONDIA_TCE J WHERE " + Condicao(t.lancamentos, p) + " AND (" +
                   Prefixos(t.contas, p, n) + ")";
        }
        // Without its statement the file would carry zeros for the budget: no file at all.
        if (!log_.sql("BALANÇO ORÇAMENTÁRIO", sql, p)) return FimGerador::Falhou;
        const size_t cabecalho = static_cast<size_t>(log_.i());
        std::map<std::string, int64_t> orcamento;
        DataSet& q = dm_.QrGeral;
        for (q.First(); !q.Eof(); q.Next())
            orcamento[Trim(q["COD"].AsString())] = Centavos(q["SALDO_FINAL"].AsValue());
        q.Close();
        for (size_t i = 0; i < std::size(ORCAMENTARIO); ++i) {
            auto it = orcamento.find(std::to_string(i + 1));
            if (it == orcamento.end()) {
                if (!Registra(ORCAMENTARIO[i], 0, IMAGEM_ERRO)) return FimGerador::Cancelado;
                log_.Erro(ORCAMENTARIO_NAO_ENCONTRADO[i]);
                a_.ERROGERAL = true;
            } else if (!Registra(ORCAMENTARIO[i], it->second)) {
                return FimGerador::Cancelado;
            }
        }
        log_.Imagem(cabecalho, IMAGEM_GERADO);

        LeDiario();
        if (Cancelou()) return FimGerador::Cancelado;

        auto demonstracao = [&](const char* titulo, const Total* totais, size_t quantos) {
            log_.ProgressoSecao(static_cast<int>(quantos));
            log_.Insere(titulo);
            const size_t linha = static_cast<size_t>(log_.i());
            for (size_t i = 0; i < quantos; ++i)
                if (!Registra(totais[i], Calcula(totais[i]))) return false;
            log_.Imagem(linha, IMAGEM_GERADO);
            return true;
        };
        if (!demonstracao("BALANÇO FINANCEIRO", FINANCEIRO, std::size(FINANCEIRO)))
            return FimGerador::Cancelado;
        if (!demonstracao("BALANÇO PATRIMONIAL", PATRIMONIAL, std::size(PATRIMONIAL)))
            return FimGerador::Cancelado;

        log_.ProgressoSecao(3);
        log_.Insere("VARIAÇÕES PATRIMONIAIS");
        const size_t variacoes = static_cast<size_t>(log_.i());
        int64_t ativas = Calcula(VARIACAO_ATIVA);
        if (!Registra(VARIACAO_ATIVA, ativas)) return FimGerador::Cancelado;
        int64_t passivas = Calcula(VARIACAO_PASSIVA);
        if (!Registra(VARIACAO_PASSIVA, passivas)) return FimGerador::Cancelado;
        const fb::Decimal resultado = Valor(ativas - passivas);
        bloco_.DemVariacoesPatrimoniais().ResultadoEconomico(resultado);
        log_.ProgressoSecao(1);
        log_.Insere(RESULTADO + FORMATA_VALOR_LOG(resultado));
        log_.Imagem(IMAGEM_GERADO);
        log_.Imagem(variacoes, IMAGEM_GERADO);
        if (Cancelou()) return FimGerador::Cancelado;
    }

    // The file replaces an earlier one only once it is whole (the writer renames it into place).
    try {
        SALVA_XML(dm_, doc, JUNTA_CAMINHO(a_.DIRETORIO_XML, nome), "");
    } catch (...) {
        dm_.UI().Plain("Verifique se o coletor audesp esteja sendo executado! Feche-o e tente novamente!");
        throw;
    }
    return FimGerador::Gerado;
}

}  // namespace

FimGerador GeraBalancos::GERA_BALANCOS() {
    TDM& dm = a_.DM();
    if (!dm.QrCliente.Active()) dm.QrCliente.Open();
    const std::string mexer = dm.QrCliente.IsEmpty() ? "" : Trim(dm.QrCliente["MEXER"].AsString());
    const int ano = static_cast<int>(data::ToInteger(Value(mexer.substr(0, 4))));

    // Without the closing entries of 31 December the year's totals are not final.
    // The day is the range up to 1 January: the journal may keep the time of day.
    if (fb::IsNull(dm.Conexao.Scalar(
            "SELECT FIRST 1 1 FROM CONDIA_TCE WHERE " + dm.Colunas.INTEIRO("CONDIA_TCE", "IE", "IE") +
                " > 30 AND DATAE >= :FIM AND DATAE < :APOS",
            {{"FIM", fb::Date{ano, 12, 31}}, {"APOS", fb::Date{ano + 1, 1, 1}}}))) {
        dm.UI().Plain("Diário não Finalizado em 31/12" + std::to_string(ano) + "!!!");
        return FimGerador::Falhou;
    }
    return Balancos(a_, ano).Gera();
}
