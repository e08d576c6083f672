// The element-to-column maps and their conversions: the routines on their own, then records and headers
// written by hand (what other entities' programs may write and our own model never does), walked without
// validation so that each case shows one rule.
#include <gtest/gtest.h>

#include "incorporation/MapaCarga.h"
#include "incorporation/cenario/CenarioCarga.h"

using namespace cenario_carga;
using Resultado = CarregaXml::Resultado;

namespace {

// Has no "{MOV}" in it, which is what lets the replacement loop in Correntes come to an end. Its
// elements carry no prefix and so fall into the default namespace declared by the document's root.
const char* kMovimento =
    "<ContaContabil>111110100</ContaContabil><MovimentoContabil><SaldoInicial>1.00</SaldoInicial>"
    "<NatInicial>D</NatInicial><MovimentoCredito>0.00</MovimentoCredito><MovimentoDebito>0.00</"
    "MovimentoDebito>"
    "<SaldoFinal>1.00</SaldoFinal><NatFinal>D</NatFinal></MovimentoContabil>";

// Writes the three values the loader checks before it stores anything. The prefix is a parameter
// so that a test can use another one bound to the same namespace; the month goes without a leading
// zero, as in "3".
std::string Descritor(int ano, int mes, const std::string& gen = "gen") {
    return "<Descritor><" + gen + ":AnoExercicio>" + std::to_string(ano) + "</" + gen + ":AnoExercicio><" +
           gen + ":Entidade>12345</" + gen + ":Entidade><" + gen + ":MesExercicio>" + std::to_string(mes) +
           "</" + gen + ":MesExercicio></Descritor>";
}

// A Contas Correntes document of the foundation with the records given; {MOV} stands for an account and its
// movement.
std::string Correntes(int mes, std::string registros, int ano = 2011, const std::string& descritor = "",
                      const std::string& genUri = "http://tribunal.example/audesp/xml/generico") {
    // Searches from the start after each replacement until no marker is left, so any number of
    // records can be given in one text. The parameter is a copy and is changed in place.
    for (size_t p; (p = registros.find("{MOV}")) != std::string::npos;) registros.replace(p, 5, kMovimento);
    // For the final closing the suffix goes to the root and to the list, but not to the records,
    // which the caller writes as the case needs.
    std::string s = mes == 14 ? "_14" : "";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DetalheMovimentoMensal" + s +
           " xmlns=\"http://tribunal.example/audesp/xml/dadoscontabeis\" xmlns:gen=\"" + genUri +
           "\" xmlns:g=\"http://tribunal.example/audesp/xml/generico\">" +
           (descritor.empty() ? Descritor(ano, mes) : descritor) + "<ContasCorrentes" + s + ">" + registros +
           "</ContasCorrentes" + s + "></DetalheMovimentoMensal" + s + ">";
}

// Has no entity of its own: the 12345 expected in ENTIDADE_AUDESP comes from the header. The
// number of the commitment is the part that varies between tests.
std::string Empenho(const std::string& numero) {
    return "<EmissaoEmpenho><EntidadeOrcamentaria><gen:Orgao>1</gen:Orgao><gen:UO>2</gen:UO><gen:UE>3</"
           "gen:UE>"
           "</EntidadeOrcamentaria><Programa>12</Programa><NumeroEmpenho><gen:Numero>" +
           numero +
           "</gen:Numero><gen:Ano>2011</gen:Ano></NumeroEmpenho><Credor><gen:CPF Tipo=\"02\"><gen:Numero>123"
           "</gen:Numero></gen:CPF></Credor>{MOV}</EmissaoEmpenho>";
}

// Unlike the commitment, this record names its entity itself; the contract's number varies to show
// where the conversion to an integer stops.
std::string Contrato(const std::string& numero) {
    return "<Contratos><Entidade>12345</Entidade><Credor><gen:CNPJ Tipo=\"01\"><gen:Numero>9</gen:Numero>"
           "</gen:CNPJ></Credor><NumeroContrato><gen:Numero>" +
           numero + "</gen:Numero><gen:Ano>2011</gen:Ano></NumeroContrato>{MOV}</Contratos>";
}

// The name of the element is a parameter because the number is converted for ConcessaoConvenios
// and kept as text for RecebimentoConvenios.
std::string Convenio(const char* kind, const std::string& numero) {
    return std::string("<") + kind + "><Entidade>12345</Entidade><NumeroConvenio><gen:Numero>" + numero +
           "</gen:Numero><gen:Ano>2011</gen:Ano></NumeroConvenio>{MOV}</" + kind + ">";
}

// Hands the text straight to GRAVA_DOCUMENTO, with no file written, using a new loader on the
// test's database. What was stored stays in m, so a second call shows how a load treats the rows
// of an earlier one.
Resultado GravaTexto(Municipio& m, int tipo, int mes, const std::string& texto, bool anoAnterior = false) {
    CarregaXml c(*m.dm);
    c.ArqRef = tipo;
    // MesRef is a position in the list of months that starts at zero: March is 2 and the final
    // closing, 14, is 13.
    c.MesRef = mes - 1;
    c.EdtEntidade = "3";
    // Tag 2 is the mode that loads the exercise before the current one, so the header must then
    // carry 2010 instead of 2011.
    if (anoAnterior) c.Tag = 2;
    return c.GRAVA_DOCUMENTO(texto);
}

}  // namespace

// Up to seven characters, the cases agree on one rule: the first three stay and the rest is read
// as a number padded to three digits. "1100001" splits into 110 and 0001 and gives 110001; "11001"
// gives 110 and 01, again 110001; "110" has no rest and gets 000. The eight digits of "11000001"
// come back unchanged.
TEST(MapaCarga, ApplicationCodesTakeTheirSixCharacterForm) {
    const std::pair<const char*, const char*> casos[] = {
        {"110.001", "110001"},
        {"1100001", "110001"},
        {"11001", "110001"},
        {"110", "110000"},
        {"110001", "110001"},
        {"11000001", "11000001"},
        {"", ""},
        {"   ", ""},
        {"11", "11000"},
        {"220 1", "220001"},
        {"2200001", "220001"},
    };
    for (auto [codigo, esperado] : casos) EXPECT_EQ(carga::RETORNA_APLICACAO(codigo), esperado) << codigo;
    // The letter is in the part after the first three characters, the one that has to convert to a
    // number.
    EXPECT_THROW(carga::RETORNA_APLICACAO("110a1"), data::ConversionError);
    EXPECT_THROW(carga::RETORNA_APLICACAO("1101x01"), data::ConversionError);
}

// An amount is held as an integer and a count of decimal places, so {123450, 2} is 1234.50. The
// flag of AJUSTA_VALOR chooses a comma as the decimal separator; blanks and tabs around the number
// are dropped either way.
TEST(MapaCarga, AmountsAreReadExactlyWithEitherSeparator) {
    EXPECT_EQ(carga::AJUSTA_VALOR(" 1234.50\t", false), "1234.50");
    EXPECT_EQ(carga::AJUSTA_VALOR(" 1234.50 ", true), "1234,50");
    // "-0.07" shows that the sign survives a whole part of zero, and "12" that the scale follows
    // the text instead of being fixed at 2. The last case has 17 digits, more than a double can
    // hold exactly.
    const std::pair<const char*, fb::Decimal> casos[] = {
        {"1234.50", {123450, 2}},
        {"1234,50", {123450, 2}},
        {"-0.07", {-7, 2}},
        {"12", {12, 0}},
        {"999999999999999.99", {99999999999999999, 2}},
    };
    for (auto [texto, esperado] : casos) {
        fb::Decimal d = carga::VALOR_EXATO(texto);
        EXPECT_EQ(d.units, esperado.units) << texto;
        EXPECT_EQ(d.scale, esperado.scale) << texto;
    }
    // Refused are thousands separators, exponents, inner blanks, a sign or a point without digits,
    // and a second point. The last number is larger than a signed 64-bit integer can hold.
    for (const char* ruim : {"", "1.234,50", "1e3", "12 3", "-", ".", "1.2.3", "9999999999999999999"})
        EXPECT_THROW(carga::VALOR_EXATO(ruim), data::ConversionError) << ruim;
}

// The clean-up works on the text in memory: character and entity references stay whole, only a bare "&"
// becomes "E"; an empty default-namespace declaration goes with the blank before it; comments and CDATA stay.
TEST(MapaCarga, CleanUpKeepsReferencesAndOnlyFixesBareAmpersands) {
    // A reference counts as whole when it is one of XML's five predefined entities or a numeric
    // one with digits and a semicolon. So "&nbsp;", "&#;", "&#x;" and an "&amp" lacking its
    // semicolon each have their "&" replaced, and attribute values are treated like text.
    const std::pair<const char*, const char*> casos[] = {
        {"<a>M&amp;M</a>", "<a>M&amp;M</a>"},
        {"<a>M&M</a>", "<a>MEM</a>"},
        {"<a>&#38;&#x26;&lt;&gt;&quot;&apos;</a>", "<a>&#38;&#x26;&lt;&gt;&quot;&apos;</a>"},
        {"<a>&nbsp; &# &#x; &amp</a>", "<a>Enbsp; E# E#x; Eamp</a>"},
        {"<a x=\"R&D\" xmlns=\"\">b</a>", "<a x=\"RED\">b</a>"},
        {"<!-- P&D --><a><![CDATA[x & y]]></a>", "<!-- P&D --><a><![CDATA[x & y]]></a>"},
    };
    for (auto [de, para] : casos) EXPECT_EQ(CarregaXml::LIMPA_ARQUIVO(de), para) << de;
}

// Records of the current accounts as other programs may write them, one rule each.
TEST(MapaCarga, CurrentAccountRecordsFollowTheirConversions) {
    // One load and the query that checks it. The expected text has a bar between columns and a
    // comma between rows.
    struct Caso {
        const char* nome;
        int mes;
        // Chooses both the loader's mode and the year written in the header, which have to agree
        // for the file to be accepted.
        bool anoAnterior;
        std::string registros;
        const char* sql;
        const char* esperado;
    };
    // Several cases come in pairs, the same kind of value in the current and in the previous
    // exercise. Commitment "0012" is stored as 12 in the first and as 0012 in the second, and
    // contract "0042" likewise. Contracts are converted while they fit: 2147483647 is the largest
    // signed 32-bit integer, and 00099999999999, far above it, keeps its zeros.
    const Caso casos[] = {
        {"empenho só de dígitos", 3, false, Empenho("0012"),
         "SELECT NUMEROEMPENHO, NUMEROCREDOR, TIPOCREDOR, PROGRAMA, ORGAO, ENTIDADE_AUDESP FROM "
         "ADP_CCR_EMISSAOEMPENHO",
         "12|123|02|12|1|12345"},
        {"empenho com letras", 3, false, Empenho("12/A"), "SELECT NUMEROEMPENHO FROM ADP_CCR_EMISSAOEMPENHO",
         "12/A"},
        {"empenho no ano anterior", 14, true, Empenho("0012"),
         "SELECT NUMEROEMPENHO, PROGRAMA, EXERC FROM ADP_CCR_EMISSAOEMPENHO", "0012|0012|2010"},
        {"contratos", 3, false,
         Contrato("0042") + Contrato("2147483647") + Contrato("2147483648") + Contrato("00099999999999"),
         "SELECT NUMEROCONTRATO, TIPOCREDOR, NUMEROCREDOR FROM ADP_CCR_CONTRATOS ORDER BY CODIGO",
         "42|01|9,2147483647|01|9,2147483648|01|9,00099999999999|01|9"},
        {"contrato no ano anterior", 14, true, Contrato("0042"),
         "SELECT NUMEROCONTRATO FROM ADP_CCR_CONTRATOS", "0042"},
        {"convênios", 3, false,
         Convenio("ConcessaoConvenios", "0007") + Convenio("RecebimentoConvenios", "0007"),
         "SELECT NUMEROCONVENIO FROM ADP_CCR_CONCESSAOCONVENIO UNION ALL "
         "SELECT NUMEROCONVENIO FROM ADP_CCR_RECEBCONVENIO",
         "7,0007"},
        {"convênio no ano anterior", 14, true, Convenio("ConcessaoConvenios", "7/2010"),
         "SELECT NUMEROCONVENIO FROM ADP_CCR_CONCESSAOCONVENIO", "7/2010"},
        {"mês de dois dígitos", 3, false,
         "<PrevisaoReceitaOrcamentaria><Entidade>12345</Entidade><FonteRecursos>01</FonteRecursos>"
         "<CodigoAplicacao>110.001</CodigoAplicacao><Mes>3</Mes>{MOV}</PrevisaoReceitaOrcamentaria>",
         "SELECT MESPREV, CODIGOAPLICACAO FROM ADP_CCR_PREVRECORC", "03|110001"},
        {"os órgãos dos cronogramas no 14º", 14, false,
         "<CronogramaTransferenciasFinanceiras_14><Entidade>12345</Entidade><OrgaoConcessor_14>11"
         "</OrgaoConcessor_14><OrgaoRecebedor_14>22</OrgaoRecebedor_14><FonteRecursos>01</FonteRecursos>"
         "<Mes>12</Mes>{MOV}</CronogramaTransferenciasFinanceiras_14>",
         "SELECT ORGAOCONCESSOR, ORGAORECEBEDOR, MESCROTRANFIN FROM ADP_CCR_CROTRANFIN", "11|22|12"},
        {"valores com brancos", 3, false,
         "<DisponibilidadeFinanceira><Entidade>12345</Entidade><FonteRecursos>01</FonteRecursos>"
         "<ContaContabil>111110100</ContaContabil><MovimentoContabil><SaldoInicial> 1234.50 </SaldoInicial>"
         "<NatInicial>C</NatInicial><MovimentoCredito>-0.10</MovimentoCredito><MovimentoDebito>7</"
         "MovimentoDebito>"
         "<SaldoFinal>1234.40</SaldoFinal><NatFinal>C</NatFinal></MovimentoContabil></"
         "DisponibilidadeFinanceira>",
         "SELECT SALDOINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATINICIAL FROM "
         "ADP_CCR_DISPONIBILIDADE",
         "1234.5|-0.1|7|1234.4|C"},
        {"valores no ano anterior", 14, true,
         "<DisponibilidadeFinanceira><Entidade>12345</Entidade><FonteRecursos>01</FonteRecursos>"
         "<ContaContabil>111110100</ContaContabil><MovimentoContabil><SaldoInicial> 1234.50 </SaldoInicial>"
         "<NatInicial>D</NatInicial><MovimentoCredito>0.05</MovimentoCredito><MovimentoDebito>0.00"
         "</MovimentoDebito><SaldoFinal>1234.45</SaldoFinal><NatFinal>D</NatFinal></MovimentoContabil>"
         "</DisponibilidadeFinanceira>",
         "SELECT SALDOINICIAL, MOVIMENTOCREDITO, SALDOFINAL FROM ADP_CCR_DISPONIBILIDADE",
         "1234.5|0.05|1234.45"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The queries have no filter by entity or month, so every case needs a database without
        // rows of the others.
        Municipio m;
        // The database works in 2011; a file of the previous exercise must therefore say 2010.
        int ano = c.anoAnterior ? 2010 : 2011;
        EXPECT_EQ(GravaTexto(m, 2, c.mes, Correntes(c.mes, c.registros, ano), c.anoAnterior),
                  Resultado::Concluido)
            << ::testing::PrintToString(m.Mensagens());
        EXPECT_EQ(m.Valores(c.sql), c.esperado);
    }
}

// A value that does not convert, or that its column would round, ends the load: nothing stays of it.
TEST(MapaCarga, AValueThatDoesNotFitItsColumnEndsTheLoad) {
    // Agreement "7/2011" fails because ConcessaoConvenios stores an integer in the normal mode; in
    // the previous-exercise mode a number of that shape is accepted. The amount 10.005 is a valid
    // number but has three decimal places, and storing it would change it.
    const std::pair<const char*, std::string> casos[] = {
        {"convênio que não é número", Convenio("ConcessaoConvenios", "7/2011")},
        {"valor com três casas",
         "<DisponibilidadeFinanceira><Entidade>1</Entidade><FonteRecursos>01</FonteRecursos>"
         "<ContaContabil>1</ContaContabil><MovimentoContabil><SaldoInicial>10.005"
         "</SaldoInicial></MovimentoContabil></DisponibilidadeFinanceira>"},
        {"código de aplicação com letra",
         "<DisponibilidadeFinanceira><Entidade>1</Entidade><CodigoAplicacao>"
         "110a1</CodigoAplicacao>{MOV}</DisponibilidadeFinanceira>"},
        {"mês que não é número",
         "<CronogramaDesembolsoMensal><Mes>x</Mes>{MOV}</CronogramaDesembolsoMensal>"},
    };
    for (const auto& [nome, registro] : casos) {
        SCOPED_TRACE(nome);
        Municipio m;
        // A good load comes first, so that there are rows of the same month and entity that the
        // failed load could have removed.
        ASSERT_EQ(GravaTexto(m, 2, 3, Correntes(3, Empenho("1"))), Resultado::Concluido);
        const std::string antes = m.Retrato();
        // The bad record follows a good one, so the error comes after the load has begun its work
        // and there is something to undo.
        EXPECT_THROW(GravaTexto(m, 2, 3, Correntes(3, Empenho("2") + registro)), data::ConversionError);
        // The exception must not leave a transaction open, or the next load on this connection
        // would start inside it.
        EXPECT_FALSE(m.dm->Conexao.InTransaction());
        EXPECT_EQ(m.Retrato(), antes);
    }
}

// A text longer than its column: the load stops before the engine refuses the row, naming the record (its kind
// and its line in the file), the element, the column and the column's size; nothing of the load stays.
TEST(MapaCarga, ATextLongerThanItsColumnNamesTheRecordAndTheColumn) {
    Municipio m;
    ASSERT_EQ(GravaTexto(m, 2, 3, Correntes(3, Empenho("1"))), Resultado::Concluido);
    const std::string antes = m.Retrato();
    // Forgets the messages of the first load, so the one checked below can only come from the
    // refused load.
    m.tela.shown.clear();
    // Thirty digits against a column of 18; both numbers appear in the expected message.
    const std::string conta(30, '1');
    const std::string registro =
        "<DisponibilidadeFinanceira><Entidade>1</Entidade><FonteRecursos>01</FonteRecursos><ContaContabil>" +
        conta +
        "</ContaContabil><MovimentoContabil><SaldoInicial>1.00</SaldoInicial></MovimentoContabil>"
        "</DisponibilidadeFinanceira>";
    // Here the load reports its failure through the result and a message on the screen, whereas a
    // value that doesn't convert throws.
    EXPECT_NE(GravaTexto(m, 2, 3, Correntes(3, Empenho("2") + registro)), Resultado::Concluido);
    // Must stop the test when it fails, since back() on an empty list is undefined.
    ASSERT_FALSE(m.tela.shown.empty());
    EXPECT_EQ(m.tela.shown.back().text,
              "O registro DISPONIBILIDADEFINANCEIRA da linha 2 do arquivo XML não pode ser gravado: o campo "
              "CONTACONTABIL tem 30 caracteres e a coluna CONTACONTABIL de ADP_CCR_DISPONIBILIDADE aceita no "
              "máximo 18.");
    EXPECT_FALSE(m.dm->Conexao.InTransaction());
    EXPECT_EQ(m.Retrato(), antes);
    // The next load goes on as usual.
    EXPECT_EQ(GravaTexto(m, 2, 3, Correntes(3, Empenho("3"))), Resultado::Concluido);
}

// The header is known by its namespace and local name, whatever the prefix and the letter case; a file that
// lacks its exercise, month or entity is refused before the month loaded before is deleted.
TEST(MapaCarga, HeaderIsKnownByNamespaceAndMustBeWhole) {
    const std::string generico = "http://tribunal.example/audesp/xml/generico";
    // A case either loads or names the one message expected on refusal; the loop takes its branch
    // from recusa being null.
    struct Caso {
        const char* nome;
        std::string texto;
        const char* recusa;  // nullptr: loads
    };
    // The "g" prefix is bound to the generic namespace by Correntes, so that header is accepted.
    // With "gen" bound elsewhere the names look right but aren't recognised, and the year is
    // reported as missing. The upper-case year of 2010 is refused for its value, which shows that
    // it was found and compared. An empty entity element counts the same as an absent one.
    const Caso casos[] = {
        {"outro prefixo", Correntes(3, Empenho("9"), 2011, Descritor(2011, 3, "g")), nullptr},
        {"outra caixa",
         Correntes(3, Empenho("9"), 2011,
                   "<Descritor><gen:anoexercicio>2011</gen:anoexercicio><gen:ENTIDADE>12345</gen:ENTIDADE>"
                   "<gen:MesExercicio>3</gen:MesExercicio></Descritor>"),
         nullptr},
        {"outra caixa também é conferida",
         Correntes(3, Empenho("9"), 2011,
                   "<Descritor><gen:ANOEXERCICIO>2010</gen:ANOEXERCICIO><gen:Entidade>12345</gen:Entidade>"
                   "<gen:MesExercicio>3</gen:MesExercicio></Descritor>"),
         "Arquivo XML não é referente ao Exercício de 2011!!!"},
        {"prefixo gen de outro namespace",
         Correntes(3, Empenho("9"), 2011, "", "http://tribunal.example/audesp/xml/outro"),
         "Arquivo XML não informa o Ano do Exercício!!!"},
        {"sem o mês",
         Correntes(3, Empenho("9"), 2011,
                   "<Descritor><gen:AnoExercicio>2011</gen:AnoExercicio><gen:Entidade>12345</gen:Entidade>"
                   "</Descritor>"),
         "Arquivo XML não informa o Mês do Exercício!!!"},
        {"sem a entidade",
         Correntes(
             3, "", 2011,
             "<Descritor><gen:AnoExercicio>2011</gen:AnoExercicio><gen:MesExercicio>3</gen:MesExercicio>"
             "</Descritor>"),
         "Arquivo XML não informa o Código da Entidade!!!"},
        {"entidade vazia",
         Correntes(3, Empenho("9"), 2011,
                   "<Descritor><gen:AnoExercicio>2011</gen:AnoExercicio><gen:Entidade/>"
                   "<gen:MesExercicio>3</gen:MesExercicio></Descritor>"),
         "Arquivo XML não informa o Código da Entidade!!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Municipio m;
        // Puts commitment 1 in the month, which tells the two outcomes apart: an accepted file
        // replaces it with 9, a refused one must leave it there.
        ASSERT_EQ(GravaTexto(m, 2, 3, Correntes(3, Empenho("1"))), Resultado::Concluido);
        const std::string antes = m.Retrato();
        // The refusal is compared with the complete list of messages, so those of the first load
        // have to go.
        m.tela.shown.clear();
        Resultado r = GravaTexto(m, 2, 3, c.texto);
        if (c.recusa == nullptr) {
            EXPECT_EQ(r, Resultado::Concluido) << ::testing::PrintToString(m.Mensagens());
            // A single "9" shows two things at once: the new record was stored and the earlier row
            // of that month was removed.
            EXPECT_EQ(m.Valores("SELECT NUMEROEMPENHO FROM ADP_CCR_EMISSAOEMPENHO"), "9");
        } else {
            // Mantem is the result of a refusal before anything was changed; the snapshot taken
            // above must still match.
            EXPECT_EQ(r, Resultado::Mantem);
            EXPECT_EQ(m.Mensagens(), std::vector<std::string>{c.recusa});
            EXPECT_EQ(m.Retrato(), antes);
        }
    }
}

// The trial balance: the account cut to 18 characters, a balance negated only when its nature is exactly "C"
// and it is not zero.
TEST(MapaCarga, TrialBalanceRowsCutTheAccountAndSignCreditBalances) {
    // Builds one trial-balance record. Credits and debits are fixed at 1.00 and 2.00, different
    // from each other so that swapped columns would show.
    auto linha = [](const char* conta, const char* inicial, const char* natI, const char* final,
                    const char* natF) {
        return std::string("<MovimentoMensal><CodigoContabil><ContaContabil>") + conta +
               "</ContaContabil><EntidadeCtb>1</EntidadeCtb></"
               "CodigoContabil><MovimentoContabil><SaldoInicial>" +
               inicial + "</SaldoInicial><NatInicial>" + natI +
               "</NatInicial><MovimentoCredito>1.00</MovimentoCredito><MovimentoDebito>2.00</MovimentoDebito>"
               "<SaldoFinal>" +
               final + "</SaldoFinal><NatFinal>" + natF + "</NatFinal></MovimentoContabil></MovimentoMensal>";
    };
    // The generic namespace is written here with a different host from the one in the other tests,
    // and the header is still expected to be recognised; the loader's match therefore can't be on
    // the complete address. The root's own namespace is different too.
    std::string texto =
        "<BalanceteContabilGeral_14 xmlns=\"urn:balancete\" xmlns:gen=\"http://x/audesp/xml/generico\">" +
        Descritor(2011, 14) + linha("12345678901234567890", "10.00", "C", "0.00", "C") +
        linha("111", "10.00", "c", "5.50", "D") + "</BalanceteContabilGeral_14>";
    Municipio m;
    ASSERT_EQ(GravaTexto(m, 1, 14, texto), Resultado::Concluido) << ::testing::PrintToString(m.Mensagens());
    // The account of twenty digits is stored as its first 18, with 10.00 "C" as -10 and 0.00 "C"
    // as plain 0. Account 111 keeps 10 positive because its nature is a lower-case "c". It comes
    // first since accounts sort as text, where "111" is before "123".
    EXPECT_EQ(m.Valores("SELECT BALCO, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL, MES, UG FROM CONPLA_TCE_MES "
                        "ORDER BY BALCO"),
              "111|10|1|2|5.5|14|3,123456789012345678|-10|1|2|0|14|3");
}
