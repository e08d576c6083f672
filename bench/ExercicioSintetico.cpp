#include "ExercicioSintetico.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "CadastrosSinteticos.h"
#include "fixtures/FixtureDb.h"

namespace fs = std::filesystem;

namespace bench {

const std::vector<Escala>& ESCALAS() {
    static const std::vector<Escala> e = {
        {"pequena", 10000, 500},
        {"media", 100000, 5000},
        {"grande", 1000000, 50000},
    };
    return e;
}

const Escala* ESCALA(const std::string& nome) {
    for (const Escala& e : ESCALAS())
        if (e.nome == nome) return &e;
    return nullptr;
}

namespace {

// Deterministic numbers: the same scale always gives the same exercise.
class Sorteio {
  public:
    explicit Sorteio(uint64_t semente) : s_(semente * 2654435761u + 1) {}
    uint64_t Proximo() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    int Ate(int n) { return static_cast<int>(Proximo() % static_cast<uint64_t>(n)); }

  private:
    uint64_t s_;
};

std::string Dois(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The current accounts of the journal's entries: three sources on every entry, the bank account on the banks'
// accounts (agency and account from the account's last digits), one of 2000 creditors (CNPJ or CPF) on the
// suppliers' accounts.
const std::string FONTES[3] = {"01", "02", "05"};
int Credor(const Lancamento& l) {
    return 1 + static_cast<int>((static_cast<int64_t>(l.sequencia) * 7919) % 2000);
}
std::string DocumentoCredor(int f) {
    char doc[32];
    if (f % 3 == 0)
        std::snprintf(doc, sizeof doc, "%03d.%03d.%03d-%02d", f % 1000, (f * 7) % 1000, (f * 13) % 1000,
                      f % 100);
    else
        std::snprintf(doc, sizeof doc, "%02d.%03d.%03d/0001-%02d", f % 100, (f * 7) % 1000, (f * 11) % 1000,
                      (f * 3) % 100);
    return doc;
}
bool Bancaria(const Lancamento& l) { return l.balco.rfind("1111102", 0) == 0; }
bool Credora(const Lancamento& l) {
    // The commitments' entries carry their creditor too (the commitment issue's current account names it).
    return l.balco.rfind("2111101", 0) == 0 || l.balco.rfind("2111102", 0) == 0 || l.empenho >= 0;
}

fb::Value Dinheiro(int64_t centavos) { return fb::Decimal{centavos, 2}; }

struct Unidade {
    std::string poder, orgao, unidade, nome;
    int empresa, codaudesp;
    std::string Codlo() const { return poder + orgao + unidade; }
};

const std::vector<Unidade>& UNIDADES() {
    static const std::vector<Unidade> u = {
        {"01", "01", "01", "CÂMARA MUNICIPAL", 2, 1},
        {"02", "01", "01", "GABINETE DO PREFEITO", 1, 2},
        {"02", "02", "01", "ENSINO FUNDAMENTAL", 1, 3},
        {"02", "02", "02", "FUNDEB", 1, 4},
        {"02", "03", "01", "FUNDO MUNICIPAL DE SAÚDE", 1, 5},
        {"02", "04", "01", "OBRAS E SERVIÇOS", 1, 6},
        {"02", "05", "01", "ASSISTÊNCIA SOCIAL", 1, 7},
        {"02", "06", "01", "FAZENDA", 1, 8},
        {"03", "01", "01", "SERVIÇO DE ÁGUA E ESGOTO", 3, 9},
    };
    return u;
}

// The analytic accounts of the chart, by what the journal does with them.
struct Plano {
    std::vector<Conta> analiticas;
    std::vector<std::string> caixa, bancos, despesas, receitas;
    std::string fornecedores = "211110100", empenhado = "192410101", aLiquidar = "292410101",
                resultado = "237110100", previsao = "521100000", aRealizar = "621100000",
                dotacao = "522110000", disponivel = "622110000";
};

Plano MONTA_PLANO() {
    Plano p;
    auto conta = [&](const std::string& b, const std::string& t, const char* dc, const char* esp) {
        p.analiticas.push_back({b, t, dc, esp});
        return b;
    };
    p.caixa.push_back(conta("111110100", "CAIXA", "D", "(1)"));
    for (int i = 1; i <= 20; ++i)
        p.bancos.push_back(
            conta("1111102" + Dois(i), "BANCOS CONTA MOVIMENTO " + std::to_string(i), "D", "(1)(2)"));
    for (int i = 1; i <= 10; ++i)
        conta("1121101" + Dois(i), "CRÉDITOS A RECEBER " + std::to_string(i), "D", "");
    conta(p.empenhado, "CRÉDITO EMPENHADO A LIQUIDAR", "D", "(9)(10)(11)(14)(28)");
    conta(p.fornecedores, "FORNECEDORES DO EXERCÍCIO", "C", "(3)(35)");
    conta("211110200", "FORNECEDORES DE EXERCÍCIOS ANTERIORES", "C", "(3)");
    conta(p.aLiquidar, "EMPENHOS A LIQUIDAR", "C", "(15)(16)(17)(29)");
    conta(p.resultado, "RESULTADO DO EXERCÍCIO", "C", "");
    for (const char* grupo : {"33190", "33390", "33391", "34490"})
        for (int e = 1; e <= 40; ++e)
            p.despesas.push_back(conta(grupo + Dois(e) + "00",
                                       std::string("DESPESA ") + grupo + " " + std::to_string(e), "D",
                                       "(27)"));
    for (const char* grupo : {"4111202", "4112100", "4172101", "4192200"})
        for (int e = 1; e <= 40; ++e)
            p.receitas.push_back(conta(std::string(grupo) + Dois(e),
                                       std::string("RECEITA ") + grupo + " " + std::to_string(e), "C",
                                       "(4)(18)"));
    conta(p.previsao, "PREVISÃO INICIAL DA RECEITA", "D", "(6)");
    conta(p.dotacao, "DOTAÇÃO INICIAL", "D", "(7)(12)");
    conta(p.aRealizar, "RECEITA A REALIZAR", "C", "(5)");
    conta(p.disponivel, "CRÉDITO DISPONÍVEL", "C", "(7)(8)(26)");
    return p;
}

// Synthetic parents of an account at the levels of the mask 9.9.9.99.99.99 (digits 1, 2, 3, 5, 7).
std::vector<std::string> Pais(const std::string& conta) {
    std::vector<std::string> r;
    for (size_t n : {1u, 2u, 3u, 5u, 7u}) {
        std::string p = conta.substr(0, n) + std::string(9 - n, '0');
        r.push_back(p == conta ? std::string() : p);
    }
    return r;
}

// The parent-level columns N1 to N6 as the suite keeps them: the account's code at each level of the mask
// down to its own level (the account itself there), empty below it. The trial balance refuses a chart whose
// N1 is empty anywhere.
std::vector<std::string> Niveis(const std::string& conta) {
    std::vector<std::string> r;
    bool abaixo = false;
    for (size_t n : {1u, 2u, 3u, 5u, 7u, 9u}) {
        std::string p = conta.substr(0, n) + std::string(9 - n, '0');
        r.push_back(abaixo ? std::string() : p);
        if (p == conta) abaixo = true;
    }
    return r;
}

void Executa(fb::Attachment& att, const std::string& sql) {
    fb::Transaction t = att.Start();
    att.Execute(t, sql);
    t.Commit();
}

// Inserts rows through one prepared statement, committing every `lote` rows.
template <typename Linha>
class Insercao {
  public:
    Insercao(fb::Attachment& att, const std::string& tabela, const std::vector<Coluna<Linha>>& colunas)
        : att_(att), colunas_(colunas), t_(att.Start()) {
        std::string nomes, marcas;
        for (const auto& c : colunas) {
            nomes += (nomes.empty() ? "" : ", ") + std::string(c.nome);
            marcas += marcas.empty() ? "?" : ", ?";
        }
        st_ = att.Prepare(t_, "INSERT INTO " + tabela + " (" + nomes + ") VALUES (" + marcas + ")");
    }
    void operator()(const Linha& l) {
        for (size_t i = 0; i < colunas_.size(); ++i) st_.Bind(i, colunas_[i].valor(l));
        st_.Execute(t_);
        if (++n_ % 50000 == 0) {
            t_.Commit();
            t_ = att_.Start();
        }
    }
    void Fim() { t_.Commit(); }

  private:
    fb::Attachment& att_;
    const std::vector<Coluna<Linha>>& colunas_;
    fb::Transaction t_;
    fb::Statement st_;
    size_t n_ = 0;
};

// Column `nome` of the journal as the entries `destas` take it from `valor`: a column another feature fills
// keeps its values on the other entries; a new one is empty there.
void SOBREPOE_COLUNA(const char* nome, std::function<bool(const Lancamento&)> destas,
                     std::function<fb::Value(const Lancamento&)> valor) {
    auto& diario = COLUNAS_DIARIO();
    for (Coluna<Lancamento>& c : diario)
        if (std::string(c.nome) == nome) {
            auto antes = c.valor;
            c.valor = [antes, destas, valor](const Lancamento& l) { return destas(l) ? valor(l) : antes(l); };
            return;
        }
    diario.push_back(
        {nome, [destas, valor](const Lancamento& l) { return destas(l) ? valor(l) : fb::Value(); }});
}

// The commitment kinds' detail of a commitment's entries (its issue on the committed-expense account and the
// payable on the account to liquidate): number and year, the date of the current account, type, expense
// regime, bidding (every third commitment with a bidding and its number), the budget classification (the
// category one of the chart's expense accounts). Entries of no commitment have none.
void COLUNAS_EMPENHOS() {
    static bool feito = false;
    if (feito) return;
    feito = true;
    // The commitments' entries.
    auto acrescenta = [](const char* nome, std::function<fb::Value(const Lancamento&)> valor) {
        SOBREPOE_COLUNA(
            nome, [](const Lancamento& l) { return l.empenho >= 0; }, std::move(valor));
    };
    auto texto = [](const char* t) { return [t](const Lancamento&) { return fb::Value(std::string(t)); }; };
    auto licitada = [](const Lancamento& l) { return l.empenho % 3 == 0; };
    acrescenta("NDOC", [](const Lancamento& l) { return fb::Value(std::to_string(l.empenho + 1)); });
    acrescenta("ANO_DOC", [](const Lancamento& l) { return fb::Value(int64_t(l.data.year)); });
    acrescenta("DATA_XML", [](const Lancamento& l) { return fb::Value(l.data); });
    acrescenta("TPEM_NDOC", texto("1"));
    acrescenta("REGIMEDESPESA", texto("1"));
    acrescenta("LICIT",
               [licitada](const Lancamento& l) { return fb::Value(std::string(licitada(l) ? "1" : "5")); });
    acrescenta("NUMLIC", [licitada](const Lancamento& l) {
        return licitada(l) ? fb::Value(std::to_string(1 + l.empenho / 3) + "/" + std::to_string(l.data.year))
                           : fb::Value();
    });
    acrescenta("CDFUNCAO", texto("04"));
    acrescenta("CDSUBFUNCAO", texto("122"));
    acrescenta("CDPROGRAMA", texto("0001"));
    acrescenta("CDPROJATIV", texto("2001"));
    acrescenta("CDCATEC",
               [](const Lancamento& l) { return fb::Value("3.3.90." + Dois(1 + l.empenho % 40) + ".00"); });
}

}  // namespace

std::vector<Coluna<Lancamento>>& COLUNAS_DIARIO() {
    static std::vector<Coluna<Lancamento>> c = {
        {"SEQUENCIA", [](const Lancamento& l) { return fb::Value(int64_t(l.sequencia)); }},
        {"UG", [](const Lancamento& l) { return fb::Value(int64_t(l.ug)); }},
        {"BALCO", [](const Lancamento& l) { return fb::Value(l.balco); }},
        {"DATAE", [](const Lancamento& l) { return fb::Value(l.data); }},
        {"DEBIT", [](const Lancamento& l) { return Dinheiro(l.debito ? l.centavos : 0); }},
        {"CREDI", [](const Lancamento& l) { return Dinheiro(l.debito ? 0 : l.centavos); }},
        {"IE", [](const Lancamento& l) { return fb::Value(int64_t(l.ie)); }},
        {"CDPODER", [](const Lancamento& l) { return fb::Value(UNIDADES()[l.unidade].poder); }},
        {"CDORGAO", [](const Lancamento& l) { return fb::Value(UNIDADES()[l.unidade].orgao); }},
        {"CODLO", [](const Lancamento& l) { return fb::Value(UNIDADES()[l.unidade].Codlo()); }},
        // The detail of the current accounts: the source of the available funds (their application code is
        // the one the registers give the entries, CadastrosSinteticos), the bank account of the banks'
        // accounts, the creditor of the suppliers' accounts.
        {"FONGRUPO", [](const Lancamento& l) { return fb::Value(FONTES[l.sequencia % 3]); }},
        {"BANCO",
         [](const Lancamento& l) { return Bancaria(l) ? fb::Value(std::string("001")) : fb::Value(); }},
        {"AGENCIA",
         [](const Lancamento& l) { return Bancaria(l) ? fb::Value("0" + l.balco.substr(7)) : fb::Value(); }},
        {"DVAGENCIA",
         [](const Lancamento& l) { return Bancaria(l) ? fb::Value(std::string("1")) : fb::Value(); }},
        {"CONTA_XML",
         [](const Lancamento& l) {
             return Bancaria(l) ? fb::Value("100" + l.balco.substr(7)) : fb::Value();
         }},
        {"DVCONTA_XML",
         [](const Lancamento& l) { return Bancaria(l) ? fb::Value(l.balco.substr(8)) : fb::Value(); }},
        {"FORN_TIPO",
         [](const Lancamento& l) {
             return Credora(l) ? fb::Value(std::string(Credor(l) % 3 ? "01" : "02")) : fb::Value();
         }},
        {"FORN_IDENT",
         [](const Lancamento& l) {
             return Credora(l) ? fb::Value(DocumentoCredor(Credor(l))) : fb::Value();
         }},
        // The closing entries carry their event; "4.0.0.2" (the one the court changed) is never made here.
        {"EVENTO",
         [](const Lancamento& l) { return l.ie == 34 ? fb::Value(std::string("4.0.0.1")) : fb::Value(); }},
    };
    return c;
}

namespace {

// ---- kinds 4 to 8, 12, 18, 26, 27 and 35: revenue, budget, schedule and loan detail
// -------------------------- The revenue accounts carry their own code (kinds 4 and 18, with the collection
// day); the forecast and the revenue to collect the code of one of the chart's revenues and, the forecast,
// its month (kinds 5 and 6); the initial appropriation and the available credit a budget key (functional
// classification, the expense category of one of the chart's expenses) with the schedule's expense group and
// month (kinds 7, 8, 12, 26), the available credit also a process and a date; the expenses their own category
// (kind 27); the suppliers' accounts a loan contract and its date (kind 35). Units come from the entry's
// CODLO.
const char* const GRUPOS_RECEITA[] = {"4111202", "4112100", "4172101", "4192200"};
const char* const GRUPOS_DESPESA[] = {"33190", "33390", "33391", "34490"};

// The i-th revenue and expense account of the chart, as MONTA_PLANO makes them.
std::string Receita(int i) { return GRUPOS_RECEITA[(i / 40) % 4] + Dois(1 + i % 40); }
std::string Despesa(int i) { return GRUPOS_DESPESA[(i / 40) % 4] + Dois(1 + i % 40) + "00"; }

// An expense account "331900100" as the journal's category "3.1.90.01.00".
std::string Categoria(const std::string& d) {
    return d.substr(1, 1) + "." + d.substr(2, 1) + "." + d.substr(3, 2) + "." + d.substr(5, 2) + "." +
           d.substr(7, 2);
}

bool DeReceita(const Lancamento& l) { return l.balco.rfind("41", 0) == 0; }
bool DeDespesa(const Lancamento& l) { return l.balco[0] == '3'; }
bool DeOrcamento(const Lancamento& l) { return l.balco == "522110000" || l.balco == "622110000"; }
bool DePrevisao(const Lancamento& l) { return l.balco == "521100000" || l.balco == "621100000"; }
bool DeOrcamentoOuDespesa(const Lancamento& l) { return DeOrcamento(l) || DeDespesa(l); }
bool DeFornecedor(const Lancamento& l) { return l.balco == "211110100"; }
int Indice(const Lancamento& l) { return (l.sequencia / 2) % 160; }

void COLUNAS_RECEITAS_ORCAMENTO() {
    static bool feito = false;
    if (feito) return;
    feito = true;
    const auto coluna = SOBREPOE_COLUNA;
    auto texto = [](const std::string& t) { return fb::Value(t); };
    coluna(
        "CODRE", [](const Lancamento& l) { return DeReceita(l) || DePrevisao(l); },
        [=](const Lancamento& l) {
            return texto(DeReceita(l) ? l.balco.substr(1) : Receita(Indice(l)).substr(1));
        });
    coluna(
        "MES", [](const Lancamento& l) { return DePrevisao(l) || DeOrcamento(l); },
        [=](const Lancamento& l) { return texto(Dois(1 + (l.sequencia / 2) % 12)); });
    coluna("GRUPO_DES", DeOrcamento,
           [=](const Lancamento& l) { return texto(std::to_string(1 + Indice(l) / 40)); });
    coluna("CDFUNCAO", DeOrcamentoOuDespesa, [=](const Lancamento& l) { return texto(Dois(4 + l.unidade)); });
    coluna("CDSUBFUNCAO", DeOrcamentoOuDespesa, [=](const Lancamento&) { return texto("122"); });
    coluna("CDPROGRAMA", DeOrcamentoOuDespesa,
           [=](const Lancamento& l) { return texto("000" + std::to_string(1 + l.unidade % 3)); });
    coluna("CDPROJATIV", DeOrcamentoOuDespesa,
           [=](const Lancamento& l) { return texto(std::to_string(2001 + l.sequencia % 4)); });
    coluna("CDCATEC", DeOrcamentoOuDespesa, [=](const Lancamento& l) {
        return texto(Categoria(DeDespesa(l) ? l.balco : Despesa(Indice(l))));
    });
    coluna(
        "PROCESSO", [](const Lancamento& l) { return l.balco == "622110000"; },
        [=](const Lancamento& l) {
            return texto(std::to_string(1 + Indice(l)) + "/" + std::to_string(l.data.year));
        });
    coluna("NUMCONTRATO", DeFornecedor,
           [=](const Lancamento& l) { return texto(std::to_string(1 + l.sequencia % 5)); });
    coluna("ANO_CONTRATO", DeFornecedor,
           [=](const Lancamento& l) { return texto(std::to_string(l.data.year)); });
    coluna(
        "DATA_XML", [](const Lancamento& l) { return DeReceita(l) || DeOrcamento(l) || DeFornecedor(l); },
        [](const Lancamento& l) {
            // The loans' date and the appropriation changes' publication: the first of the month.
            return fb::Value(DeReceita(l) ? l.data : fb::Date{l.data.year, l.data.month, 1});
        });
}

}  // namespace

std::vector<Coluna<Empenho>>& COLUNAS_EMPENHO() {
    static std::vector<Coluna<Empenho>> c = {
        {"PKEMP", [](const Empenho& e) { return fb::Value(int64_t(e.pkemp)); }},
        {"NEMPG", [](const Empenho& e) { return fb::Value(e.nempg); }},
        {"TPEM", [](const Empenho& e) { return fb::Value(e.tpem); }},
        {"FICHA", [](const Empenho& e) { return fb::Value(int64_t(e.ficha)); }},
        {"DATAE", [](const Empenho& e) { return fb::Value(e.data); }},
        {"CODIF", [](const Empenho& e) { return fb::Value(int64_t(e.codif)); }},
        {"VADEM", [](const Empenho& e) { return Dinheiro(e.centavos); }},
        {"ANULA", [](const Empenho&) { return Dinheiro(0); }},
        {"VAPAG", [](const Empenho&) { return Dinheiro(0); }},
    };
    return c;
}

namespace {

// ---- kinds 19 to 25 and 30 to 34: advances, agreements, contracts, bodies, pension transfers, schedules
// -------- One analytic account per kind; a tenth of the journal are entries on them (a debit on the kind's
// account, the credit on the result), with the detail the kind keys on: the commitment, period and creditor
// of the advances, the agreement or contract and creditor, the bodies, the function and programme of the
// pension transfers, the schedule's month, contribution code and exercise.
struct ContaIII {
    int tipo;
    const char* balco;
    const char* titco;
};
const ContaIII CONTAS_III[] = {
    {19, "113510100", "ADIANTAMENTOS CONCEDIDOS"},
    {20, "113510200", "ADIANTAMENTOS UTILIZADOS"},
    {21, "113510300", "ADIANTAMENTOS DEVOLVIDOS"},
    {22, "113520100", "CONVÊNIOS CONCEDIDOS"},
    {23, "213520100", "CONVÊNIOS RECEBIDOS"},
    {24, "113520200", "CONVÊNIOS QUITADOS"},
    {25, "213530100", "CONTRATOS"},
    {30, "113540100", "TRANSFERÊNCIAS A ÓRGÃOS RECEBEDORES"},
    {31, "213540200", "TRANSFERÊNCIAS PREVIDENCIÁRIAS"},
    {32, "113540300", "TRANSFERÊNCIAS DE ÓRGÃOS CONCESSORES"},
    {33, "113550100", "CRONOGRAMA DE TRANSFERÊNCIAS FINANCEIRAS"},
    {34, "213550200", "CRONOGRAMA DE TRANSFERÊNCIAS PREVIDENCIÁRIAS"},
};

int TipoIII(const Lancamento& l) {
    if (l.balco.size() != 9 || l.balco.compare(1, 2, "13") != 0 || l.balco[3] != '5') return 0;
    for (const ContaIII& c : CONTAS_III)
        if (l.balco == c.balco) return c.tipo;
    return 0;
}

int LancamentosIII(const Escala& escala) { return escala.lancamentos / 10 / 2 * 2; }

// The detail columns of these kinds. A column another feature fills already keeps its values on the other
// entries; on these entries it takes this one.
void COLUNAS_III() {
    static bool feito = false;
    if (feito) return;
    feito = true;
    using Valor = std::function<fb::Value(const Lancamento&, int tipo)>;
    // The entries of kinds 19 to 34, each with its kind.
    auto coluna = [](const char* nome, Valor valor) {
        SOBREPOE_COLUNA(
            nome, [](const Lancamento& l) { return TipoIII(l) != 0; },
            [valor](const Lancamento& l) { return valor(l, TipoIII(l)); });
    };
    auto entre = [](int t, int de, int ate) { return t >= de && t <= ate; };
    auto texto = [](const std::string& s) { return fb::Value(s); };
    coluna("FORN_TIPO", [=](const Lancamento& l, int t) {
        return entre(t, 19, 25) ? texto(Credor(l) % 3 ? "01" : "02") : fb::Value();
    });
    coluna("FORN_IDENT", [=](const Lancamento& l, int t) {
        return entre(t, 19, 25) ? texto(DocumentoCredor(Credor(l))) : fb::Value();
    });
    coluna("NDOC", [=](const Lancamento& l, int t) {
        return entre(t, 19, 21) ? texto(std::to_string(1 + l.sequencia % 500)) : fb::Value();
    });
    coluna("ANO_DOC", [=](const Lancamento& l, int t) {
        if (entre(t, 19, 21)) return fb::Value(int64_t(l.data.year));
        // A third of the pension schedule's transfers belong to the exercise before.
        if (t == 34) return fb::Value(int64_t(l.data.year - (l.sequencia % 3 == 0 ? 1 : 0)));
        return fb::Value();
    });
    coluna("DATA_XML",
           [=](const Lancamento& l, int t) { return entre(t, 19, 24) ? fb::Value(l.data) : fb::Value(); });
    coluna("AD_PERIODO", [=](const Lancamento& l, int t) {
        return entre(t, 19, 21) ? fb::Value(int64_t(30 * (1 + l.sequencia % 3))) : fb::Value();
    });
    coluna("NUMCONV", [=](const Lancamento& l, int t) {
        return entre(t, 22, 24) ? texto(std::to_string(1 + l.sequencia % 200)) : fb::Value();
    });
    coluna("ANO_CONV", [=](const Lancamento& l, int t) {
        return entre(t, 22, 24) ? texto(std::to_string(l.data.year)) : fb::Value();
    });
    coluna("NUMCONTRATO", [=](const Lancamento& l, int t) {
        return t == 25 ? texto(std::to_string(1 + l.sequencia % 300)) : fb::Value();
    });
    coluna("ANO_CONTRATO", [=](const Lancamento& l, int t) {
        return t == 25 ? texto(std::to_string(l.data.year)) : fb::Value();
    });
    coluna("ORGAORECEBEDOR", [=](const Lancamento& l, int t) {
        return t == 30 || t >= 33 ? texto(std::to_string(1 + l.sequencia % 20)) : fb::Value();
    });
    coluna("ORGAOCONCESSOR", [=](const Lancamento& l, int t) {
        return t == 32 || t >= 33 ? texto(std::to_string(1 + (l.sequencia / 20) % 5)) : fb::Value();
    });
    coluna("MES",
           [=](const Lancamento& l, int t) { return t >= 33 ? texto(Dois(l.data.month)) : fb::Value(); });
    coluna("CODCONTRIBUICAO", [=](const Lancamento& l, int t) {
        return t == 34 && l.sequencia % 2 ? texto("04") : fb::Value();
    });
    coluna("CDFUNCAO", [=](const Lancamento&, int t) { return t == 31 ? texto("09") : fb::Value(); });
    coluna("CDSUBFUNCAO", [=](const Lancamento&, int t) { return t == 31 ? texto("272") : fb::Value(); });
    coluna("CDPROGRAMA", [=](const Lancamento& l, int t) {
        return t == 31 ? texto("000" + std::to_string(1 + l.sequencia % 3)) : fb::Value();
    });
    coluna("CDPROJATIV", [=](const Lancamento&, int t) { return t == 31 ? texto("2001") : fb::Value(); });
}

}  // namespace

int ACRESCENTA_CONTAS(fb::Attachment& att, const std::vector<Conta>& analiticas) {
    std::set<std::string> existentes;
    {
        fb::Transaction t = att.Start();
        // TRIM: the suite may keep the code as CHAR(18), whose value comes padded with blanks.
        fb::Statement q = att.Prepare(t, "SELECT TRIM(BALCO) FROM CONPLA_TCE");
        fb::Cursor c = q.Open(t);
        std::vector<fb::Value> linha;
        while (c.Fetch(linha)) existentes.insert(std::get<std::string>(linha[0]));
        c.Close();
        t.Commit();
    }
    std::map<std::string, Conta> todas;
    std::set<std::string> analiticasNovas;
    for (const Conta& c : analiticas) {
        if (existentes.count(c.balco)) continue;
        todas[c.balco] = c;
        analiticasNovas.insert(c.balco);
        for (const std::string& p : Pais(c.balco))
            if (!p.empty() && !todas.count(p) && !existentes.count(p)) todas[p] = {p, "GRUPO " + p, c.dc, ""};
    }
    fb::Transaction t = att.Start();
    fb::Statement st =
        att.Prepare(t,
                    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC, N1, N2, N3, N4, N5, "
                    "N6) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& [balco, c] : todas) {
        std::vector<fb::Value> v = {balco, c.titco, c.dc,
                                    std::string(analiticasNovas.count(balco) ? "A" : "S"), c.especific};
        for (const std::string& p : Niveis(balco)) v.push_back(p.empty() ? fb::Value() : fb::Value(p));
        st.BindAll(v);
        st.Execute(t);
    }
    t.Commit();
    return static_cast<int>(todas.size());
}

void GRAVA_LANCAMENTOS(fb::Attachment& att, const std::vector<Lancamento>& lancamentos) {
    Insercao<Lancamento> insere(att, "CONDIA_TCE", COLUNAS_DIARIO());
    for (const Lancamento& l : lancamentos) insere(l);
    insere.Fim();
}

int UNIDADE_DA_ENTIDADE(int ug) {
    for (size_t i = 0; i < UNIDADES().size(); ++i)
        if (UNIDADES()[i].empresa == ug) return static_cast<int>(i);
    return 0;
}

Resumo GERA_EXERCICIO(fb::Attachment& att, const Escala& escala, int ano) {
    auto t0 = std::chrono::steady_clock::now();
    Resumo r;
    COLUNAS_CADASTROS();
    COLUNAS_RECEITAS_ORCAMENTO();
    COLUNAS_EMPENHOS();
    Sorteio sorte(static_cast<uint64_t>(escala.lancamentos) + static_cast<uint64_t>(escala.empenhos));
    const std::string y = std::to_string(ano);

    // Client, entities, organs and units.
    fixtures::RunScript(
        att,
        "INSERT INTO VERSAO (NROSCRIPT) VALUES (3711);"
        "INSERT INTO CADCLI (CLNT1, ENDERE, CGC, EST, MEXER, EMPRESA, CICLO_PPA, ADP_TIPOBALANC, "
        "CONSIDERA_ANOANT, VINC_AUDESP, TRAVA) VALUES ('PREFEITURA MUNICIPAL DE VAROZA', "
        "'PRAÇA DA MATRIZ, 100', '" +
            std::string(kCnpj) + "', 'SP', " + y + ", 1, 2, 'I', 'S', 'S', '" + y +
            "-12-31');"
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES "
            "(1, 'PREFEITURA MUNICIPAL DE VAROZA', '1', 3141, 'S');"
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES "
            "(2, 'CÂMARA MUNICIPAL DE VAROZA', '2', 3142, 'S');"
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES "
            "(3, 'SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO', '3', 3143, 'S');");
    // Last exercise's final closing files are registered (the monthly run asks for them).
    for (int e = 1; e <= 3; ++e)
        Executa(att, "INSERT INTO DESCRITOR VALUES ('" + std::to_string(e) + "', '14', '" +
                         std::to_string(ano - 1) + "', 'CORRENTE')");
    std::set<std::string> orgaos;
    for (const Unidade& u : UNIDADES()) {
        if (orgaos.insert(u.poder + u.orgao).second)
            Executa(att, "INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('" + u.poder + "', '" +
                             u.orgao + "', '" + u.nome + "', " +
                             std::to_string(10 + static_cast<int>(orgaos.size())) + ")");
        Executa(att, "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) VALUES ('" +
                         u.poder + "', '" + u.orgao + "', '" + u.unidade + "', '" + u.nome + "', " +
                         std::to_string(u.codaudesp) + ", '" + u.Codlo() + "')");
        Executa(att, "INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (" +
                         std::to_string(u.empresa) + ", '" + u.poder + "', '" + u.orgao + "', '" + u.unidade +
                         "', '" + u.Codlo() + "')");
    }
    fixtures::RunScript(att, R"(
        INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('110', 'GERAL');
        INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('220', 'ENSINO - FUNDEB');
        INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('310', 'SAÚDE');
        INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('110', '000', 'GERAL');
        INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '000', 'FUNDEB');
        INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('310', '000', 'SAÚDE');
        INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('01', 'TESOURO');
        INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('02', 'TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS');
        INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('05', 'TRANSFERÊNCIAS E CONVÊNIOS FEDERAIS');
    )");

    // The chart: the analytic accounts and every synthetic parent, once.
    Plano plano = MONTA_PLANO();
    for (const ContaIII& c : CONTAS_III)
        plano.analiticas.push_back(
            {c.balco, c.titco, c.balco[0] == '1' ? "D" : "C", "(" + std::to_string(c.tipo) + ")"});
    r.contas = ACRESCENTA_CONTAS(att, plano.analiticas);

    // Appropriations (one per unit and expense account group), suppliers and bank accounts.
    const int fichas = std::max(50, escala.empenhos / 50);
    {
        fb::Transaction t = att.Start();
        fb::Statement st = att.Prepare(t,
                                       "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, "
                                       "CODLO, BALCO) VALUES (?, ?, 'N', ?, ?, ?, ?, ?)");
        for (int f = 1; f <= fichas; ++f) {
            const Unidade& u = UNIDADES()[static_cast<size_t>(f) % UNIDADES().size()];
            st.BindAll({int64_t(f), int64_t(u.empresa), u.poder, u.orgao, u.unidade, u.Codlo(),
                        plano.despesas[static_cast<size_t>(f) % plano.despesas.size()]});
            st.Execute(t);
        }
        t.Commit();
        r.fichas = fichas;
    }
    const int fornecedores = std::max(50, escala.empenhos / 10);
    {
        fb::Transaction t = att.Start();
        fb::Statement st = att.Prepare(t, "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (?, ?, ?)");
        for (int f = 1; f <= fornecedores; ++f) {
            char doc[32];
            if (f % 3 == 0)
                std::snprintf(doc, sizeof doc, "%03d.%03d.%03d-%02d", f % 1000, (f * 7) % 1000,
                              (f * 13) % 1000, f % 100);
            else
                std::snprintf(doc, sizeof doc, "%02d.%03d.%03d/0001-%02d", f % 100, (f * 7) % 1000,
                              (f * 11) % 1000, (f * 3) % 100);
            st.BindAll({int64_t(f), "FORNECEDOR " + std::to_string(f), std::string(doc)});
            st.Execute(t);
        }
        t.Commit();
        r.fornecedores = fornecedores;
    }
    for (size_t b = 0; b < plano.bancos.size(); ++b)
        Executa(att, "INSERT INTO DESCON (EMPRESA, BANCO, CONTA, BALCO) VALUES (" +
                         std::to_string(1 + b % 3) + ", '001', '" + std::to_string(10000 + b) + "', '" +
                         plano.bancos[b] + "')");

    // Each entity's revenue schedule (the joint package looks for the entities that keep one).
    for (int e = 1; e <= 3; ++e)
        Executa(att, "INSERT INTO RECDIS (EMPRESA) VALUES (" + std::to_string(e) + ")");

    // Commitments spread over the year; each one is also a journal entry on its date.
    std::vector<Empenho> empenhos;
    {
        Insercao<Empenho> insere(att, "DESPES", COLUNAS_EMPENHO());
        std::map<int, int> numero;  // per entity
        for (int e = 0; e < escala.empenhos; ++e) {
            Empenho x;
            x.pkemp = e + 1;
            x.ficha = 1 + sorte.Ate(fichas);
            x.empresa = UNIDADES()[static_cast<size_t>(x.ficha) % UNIDADES().size()].empresa;
            x.nempg = std::to_string(++numero[x.empresa]);
            int tipo = sorte.Ate(100);
            x.tpem = tipo < 70 ? "OR" : tipo < 85 ? "GL" : tipo < 97 ? "ES" : "DA";
            int mes = 1 + e * 12 / std::max(1, escala.empenhos);
            x.data = {ano, mes, 1 + sorte.Ate(28)};
            x.codif = 1 + sorte.Ate(fornecedores);
            x.centavos = 1000 + static_cast<int64_t>(sorte.Proximo() % 5000000);
            x.sequencia = e;
            insere(x);
            empenhos.push_back(x);
        }
        insere.Fim();
        r.empenhos = escala.empenhos;
    }

    // The journal: every entry a debit and a credit of the same amount.
    COLUNAS_III();
    {
        Insercao<Lancamento> insere(att, "CONDIA_TCE", COLUNAS_DIARIO());
        int codigo = 0;
        auto par = [&](int ug, int unidade, const std::string& deb, const std::string& cred, fb::Date data,
                       int64_t c, int ie, int empenho) {
            Lancamento l;
            l.ug = ug;
            l.unidade = unidade;
            l.data = data;
            l.centavos = c;
            l.ie = ie;
            l.empenho = empenho;
            l.sequencia = ++codigo;
            l.balco = deb;
            l.debito = true;
            insere(l);
            l.sequencia = ++codigo;
            l.balco = cred;
            l.debito = false;
            insere(l);
        };
        const auto unidadeDe = UNIDADE_DA_ENTIDADE;
        const fb::Date abertura{ano, 1, 1}, orcamento{ano, 1, 2}, encerramento{ano, 12, 31};
        // Opening balances and the initial budget of each entity.
        for (int ug = 1; ug <= 3; ++ug) {
            int u = unidadeDe(ug);
            for (const std::string& b : plano.bancos)
                par(ug, u, b, plano.fornecedores, abertura, 5000000 + ug * 1000, 1, -1);
            for (size_t k = 0; k < plano.receitas.size(); ++k)
                par(ug, u, plano.previsao, plano.aRealizar, orcamento, 2000000, 2, -1);
            for (size_t k = 0; k < plano.despesas.size(); ++k)
                par(ug, u, plano.dotacao, plano.disponivel, orcamento, 2000000, 2, -1);
        }
        for (const Empenho& e : empenhos)
            par(e.empresa, static_cast<int>(static_cast<size_t>(e.ficha) % UNIDADES().size()),
                plano.empenhado, plano.aLiquidar, e.data, e.centavos, 4, e.sequencia);
        // The closing entries of each entity (partial and final closing).
        std::vector<std::pair<int, int>> fechamento;
        for (int ug = 1; ug <= 3; ++ug) fechamento.push_back({ug, 33}), fechamento.push_back({ug, 34});
        const int reservados = static_cast<int>(fechamento.size()) * 2 * 4 + LancamentosIII(escala);
        // Routine entries up to the scale: purchases, revenue collected, payments.
        int restantes = escala.lancamentos - codigo - reservados;
        for (int k = 0; restantes >= 2; ++k, restantes -= 2) {
            int sorteio = sorte.Ate(100);
            int ug = sorteio < 85 ? 1 : sorteio < 95 ? 2 : 3;
            int u = ug == 1 ? 1 + sorte.Ate(7) : unidadeDe(ug);
            int mes =
                1 + static_cast<int>(static_cast<int64_t>(k) * 12 / std::max(1, escala.lancamentos / 2));
            fb::Date data{ano, std::min(mes, 12), 1 + sorte.Ate(28)};
            int64_t c = 100 + static_cast<int64_t>(sorte.Proximo() % 1000000);
            const std::string& banco =
                plano.bancos[static_cast<size_t>(sorte.Ate(static_cast<int>(plano.bancos.size())))];
            switch (sorte.Ate(3)) {
                case 0:
                    par(ug, u, plano.despesas[sorte.Ate(static_cast<int>(plano.despesas.size()))],
                        plano.fornecedores, data, c, 4, -1);
                    break;
                case 1:
                    par(ug, u, banco, plano.receitas[sorte.Ate(static_cast<int>(plano.receitas.size()))],
                        data, c, 4, -1);
                    break;
                default:
                    par(ug, u, plano.fornecedores, banco, data, c, 4, -1);
                    break;
            }
        }
        // The entries of kinds 19 to 25 and 30 to 34 over the year, on the result.
        for (int k = 0, pares = LancamentosIII(escala) / 2; k < pares; ++k) {
            int ug = k % 10 < 8 ? 1 : 2 + k % 2;
            const ContaIII& c = CONTAS_III[static_cast<size_t>(k) % std::size(CONTAS_III)];
            fb::Date data{ano, 1 + static_cast<int>(static_cast<int64_t>(k) * 12 / std::max(1, pares)),
                          1 + sorte.Ate(28)};
            int64_t v = 100 + static_cast<int64_t>(sorte.Proximo() % 100000);
            if (c.balco[0] == '1')
                par(ug, unidadeDe(ug), c.balco, plano.resultado, data, v, 4, -1);
            else
                par(ug, unidadeDe(ug), plano.resultado, c.balco, data, v, 4, -1);
        }
        for (auto [ug, ie] : fechamento)
            for (int i = 0; i < 4; ++i)
                par(ug, unidadeDe(ug), plano.receitas[static_cast<size_t>(i)], plano.resultado, encerramento,
                    100000 + i, ie, -1);
        insere.Fim();
        r.lancamentos = codigo;
    }
    GERA_CADASTROS(att, escala, ano, fornecedores);
    Executa(att, "UPDATE CADCLI SET TRAVADIARIO = '" + y + "-01-31'");
    r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

Instalacao LOCAL_INSTALACAO(const std::string& pasta, int ano) {
    std::string raiz = fs::absolute(pasta).string();
    std::string y = std::to_string(ano);
    std::string dados = raiz + "/ZUNT_8/CIDADE/";
    return {raiz + "/exe", dados + "ARQ" + y + "/ZUNT" + y + ".FDB", raiz + "/saida/"};
}

Instalacao CRIA_INSTALACAO(const std::string& pasta, const Escala& escala, int ano, Resumo* resumo) {
    Instalacao i = LOCAL_INSTALACAO(pasta, ano);
    std::string y = std::to_string(ano);
    fs::create_directories(i.exe);
    fs::create_directories(i.saida);
    fb::Attachment att = fixtures::CreateDatabase(i.base);
    Resumo r = GERA_EXERCICIO(att, escala, ano);
    att.Close();
    if (resumo) *resumo = r;
    {
        std::ofstream z(fs::path(i.exe) / "zunt.ini", std::ios::binary | std::ios::trunc);
        z << "[ZUNT]\r\nano=" << y
          << "\r\nCaminho_Base_Dados=" << fs::path(i.base).parent_path().parent_path().string()
          << "/\r\nDLL=fbclient.dll\r\n";
    }
    {
        std::ofstream a(fs::path(i.exe) / "AUDESP.INI", std::ios::binary | std::ios::trunc);
        a << "[" << kCnpj << "]\r\nDIR" << y << "=" << i.saida
          << "\r\nSIAFI_CODIGO=VAROZA                       6101\r\n"
          << "SIAFI_ITEM=0\r\n[INSTALACAO]\r\nNAMESPACE=http://www.tce.sp.gov.br\r\n";
    }
    return i;
}

}  // namespace bench
