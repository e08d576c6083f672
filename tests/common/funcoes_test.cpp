/*
 * Pins down the common helper routines by tables of input and expected result: text clean-up,
 * month lengths, rounding, folder checks and the pieces of SQL conditions. The routines are
 * independent of each other and take all they need as arguments; only the folder test touches the
 * disk, in a temporary folder. The two filter routines return a CONDICAO_SQL, whose text holds
 * parameter names and whose list holds the values, so the two must always agree in name and order.
 */
#include "common/Funcoes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "platform/ini/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace {

TEST(Funcoes, TextRoutines) {
    EXPECT_EQ(SO_NUMEROS("a-1.2/3"), "123");
    EXPECT_EQ(SO_NUMEROS("sem números"), "");
    EXPECT_EQ(ZEROS_ESQUERDA(5, "123"), "00123");
    // The width is a minimum: a text that is already longer comes back whole and is not cut.
    EXPECT_EQ(ZEROS_ESQUERDA(2, "123"), "123");
    EXPECT_EQ(ZEROS_ESQUERDA(4, "ção"), "0ção");  // counted in characters, not bytes
    EXPECT_EQ(ZEROS_ESQUERDA(0, ""), "");
    EXPECT_EQ(ULTIMO_CARACTER("conta b"), "B");
    EXPECT_EQ(ULTIMO_CARACTER("item 9"), "9");
    EXPECT_EQ(ULTIMO_CARACTER("ação"), "O");
    EXPECT_EQ(ULTIMO_CARACTER("maçã"), "ã");  // a whole character, left as it is
    EXPECT_EQ(ULTIMO_CARACTER(""), "");
    EXPECT_EQ(TROCA_ESPACOS(" a b  c "), "_a_b__c_");
    EXPECT_TRUE(E_NUMERICO("0123456789"));
    // An empty text counts as numeric, since it holds no character that is not a digit. A caller
    // that needs a number has to test for empty as well.
    EXPECT_TRUE(E_NUMERICO(""));
    EXPECT_FALSE(E_NUMERICO("12 3"));
    EXPECT_FALSE(E_NUMERICO("-12"));
    EXPECT_FALSE(E_NUMERICO("1.5"));
}

TEST(Funcoes, ULTIMO_DIA_MES) {
    // February covers the whole leap year rule: 2012 divides by 4, 1900 by 100 but not by 400, and
    // 2000 by 400, giving 29, 28 and 29 days.
    struct Caso {
        int mes, ano, dia;
    } casos[] = {{2, 2012, 29},  {2, 2011, 28}, {2, 2000, 29}, {2, 1900, 28},
                 {12, 2011, 31}, {4, 2011, 30}, {1, 2011, 31}, {12, 9999, 31}};
    for (const Caso& c : casos) EXPECT_EQ(ULTIMO_DIA_MES(c.mes, c.ano), c.dia) << c.mes << "/" << c.ano;
    // Values just outside the accepted ranges, months 1 to 12 and years 1 to 9999. They throw
    // instead of giving some day; 12/9999 above is the last month accepted.
    for (auto [mes, ano] : {std::pair{0, 2011}, {13, 2011}, {-1, 2011}, {1, 0}, {1, 10000}})
        EXPECT_THROW(ULTIMO_DIA_MES(mes, ano), std::invalid_argument) << mes << "/" << ano;
}

TEST(Funcoes, ARREDONDA_RoundsTheEighteenDigitTextHalfAwayFromZero) {
    // The value is first written with eighteen significant digits, and that text is rounded. So
    // 1.005, stored as 1.00499999999999989, has a 4 in its third decimal and gives 1.0, while
    // 2.125 is stored exactly, is a true tie and gives 2.13.
    struct Caso {
        double valor;
        int decimais;
        double esperado;
    } casos[] = {
        {2.125, 2, 2.13},
        {-2.125, 2, -2.13},  // exact ties go away from zero
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {0.125, 2, 0.13},
        {1.5, 0, 2},
        {1.005, 2, 1.0},   // 1.00499999999999989...
        {1.115, 2, 1.11},  // 1.11499999999999999 (with 17 digits it would be a tie)
        {2.675, 2, 2.67},
        {0.285, 2, 0.28},
        {99.995, 2, 100.0},  // 99.9950000000000045
        {999.995, 2, 1000.0},
        {9.9999, 2, 10.0},  // the carry runs into a new digit
        {0.005, 2, 0.01},
        {0.004, 2, 0},
        {1234567.895, 2, 1234567.9},
        {12345.5, 0, 12346},
        {1.23456789, 4, 1.2346},
        {1e20, 2, 1e20},
        {0, 2, 0},
    };
    // Compared exactly and without tolerance: the result must be the very double that the expected
    // decimal number stands for.
    for (const Caso& c : casos)
        EXPECT_EQ(ARREDONDA(c.valor, c.decimais), c.esperado) << c.valor << " " << c.decimais;
    EXPECT_FALSE(std::signbit(ARREDONDA(-0.004, 2))) << "a negative value rounded to zero is shown as 0,00";
    // Stands outside the table because NaN is not equal to itself, so EXPECT_EQ could not check
    // it.
    EXPECT_TRUE(std::isnan(ARREDONDA(std::numeric_limits<double>::quiet_NaN(), 2)));
}

TEST(Funcoes, REMOVE_ACENTOS) {
    // One character goes in and one comes out, so positions are kept: in "1, São" the comma turns
    // into a blank beside the one already there, which gives two. The ampersand becomes "E".
    struct Caso {
        const char *texto, *esperado;
    } casos[] = {
        {"AÇÃO Nº 1, São João", "ACAO No 1  Sao Joao"},
        {"Mãe & Filho *Ltda*!?@", "Mae E Filho  Ltda    "},
        {"âêîôûãõáéíóúàèìòùçäëïöü", "aeiouaoaeiouaeioucaeiou"},
        {"ÀÂÊÔÛÃÕÁÉÍÓÚÈÌÒÙÇÜÄËÏÖ", "AAEOUAOAEIOUEIOUCUAEIO"},
        {"º°ª ‡", "ooa c"},
        {"#´`¨^~\"><§¢¬£³²¹',\f", "                   "},  // 19 blanks
        {"Î Ñ € ß .-/():_", "Î Ñ € ß .-/():_"},            // what the table does not name stays
        {"日本 ā", "    "},                                // outside the code page: "?" and so a blank
    };
    for (const Caso& c : casos) EXPECT_EQ(REMOVE_ACENTOS(c.texto), c.esperado) << c.texto;
}

TEST(Funcoes, VERIFICA_DIRETORIO_AnswersWhetherTheFolderIsThereAfterwards) {
    PastaTemporaria pasta;
    EXPECT_TRUE(VERIFICA_DIRETORIO(pasta.Caminho(), false));
    EXPECT_FALSE(VERIFICA_DIRETORIO(pasta / "nova", false));
    // With false the routine only looks; asking must not create the folder.
    EXPECT_FALSE(fs::exists(pasta / "nova"));
    // With true the missing parent folders are created too, and a slash at the end is accepted.
    EXPECT_TRUE(VERIFICA_DIRETORIO(pasta / "nova/com/pais/", true));
    EXPECT_TRUE(fs::is_directory(pasta / "nova/com/pais"));
    // A file in the way: the folder cannot be created, and the answer says so.
    pasta.Grava("arquivo", "");
    EXPECT_FALSE(VERIFICA_DIRETORIO(pasta / "arquivo", false));
    EXPECT_FALSE(VERIFICA_DIRETORIO(pasta / "arquivo", true));
    EXPECT_FALSE(VERIFICA_DIRETORIO(pasta / "arquivo/sub", true));
}

using Parametros = std::vector<std::pair<std::string, std::string>>;

TEST(Funcoes, FILTRO_LIKE_BindsEachPieceAsAParameter) {
    // Pieces are separated by semicolons and numbered from 1 after the prefix. The first is
    // trimmed and must begin the name, while the later ones may stand anywhere and keep their
    // blanks: " a ;b; c " gives "A%", "%B%" and "% C %". No terms at all still give one condition,
    // with "%". Quotes and parentheses stay in the value and do not reach the SQL text.
    struct Caso {
        const char *termos, *prefixo, *texto;
        Parametros parametros;
    } casos[] = {
        {"prefeitura; obras",
         "FL",
         " (Upper(NOME) like CAST(:FL1 AS VARCHAR(1000))) AND  (Upper(NOME) like CAST(:FL2 AS VARCHAR(1000)))",
         {{"FL1", "PREFEITURA%"}, {"FL2", "% OBRAS%"}}},
        {"", "FL", " (Upper(NOME) like CAST(:FL1 AS VARCHAR(1000)))", {{"FL1", "%"}}},
        {" a ;b; c ",
         "FL",
         " (Upper(NOME) like CAST(:FL1 AS VARCHAR(1000))) AND  (Upper(NOME) like CAST(:FL2 AS VARCHAR(1000))) AND  (Upper(NOME) like CAST(:FL3 AS VARCHAR(1000)))",
         {{"FL1", "A%"}, {"FL2", "%B%"}, {"FL3", "% C %"}}},
        {"são joão", "PX", " (Upper(NOME) like CAST(:PX1 AS VARCHAR(1000)))", {{"PX1", "SÃO JOÃO%"}}},
        {"d'água') or (1=1", "FL", " (Upper(NOME) like CAST(:FL1 AS VARCHAR(1000)))", {{"FL1", "D'ÁGUA') OR (1=1%"}}},
    };
    for (const Caso& c : casos) {
        const CONDICAO_SQL r = FILTRO_LIKE("NOME", c.termos, c.prefixo);
        EXPECT_EQ(r.texto, c.texto) << c.termos;
        EXPECT_EQ(r.parametros, c.parametros) << c.termos;
    }
}

TEST(Funcoes, FILTRO_CHECKLIST_TakesTheCheckedItemsAsParameters) {
    // With nothing checked the text is empty, so the caller has no condition to add.
    EXPECT_EQ(FILTRO_CHECKLIST({{"01", false}, {"02", false}}, "TIPO").texto, "");
    EXPECT_TRUE(FILTRO_CHECKLIST({}, "TIPO").parametros.empty());

    // The checked item with an empty code becomes IS NULL and uses up no parameter, so "0'3" is
    // FC2 and not FC3.
    const CONDICAO_SQL r = FILTRO_CHECKLIST({{"01", true}, {"02", false}, {"", true}, {"0'3", true}}, "TIPO");
    EXPECT_EQ(r.texto, "(TIPO = :FC1 or TIPO IS NULL or TIPO = :FC2)");
    EXPECT_EQ(r.parametros, (Parametros{{"FC1", "01"}, {"FC2", "0'3"}}));

    // More than fifteen checked items: none is dropped from the condition.
    std::vector<ITEM_CHECKLIST> itens;
    for (int i = 1; i <= 20; ++i) itens.push_back({std::to_string(i), true});
    const CONDICAO_SQL muitos = FILTRO_CHECKLIST(itens, "T", "CK");
    // Fatal, because back() on an empty list would be undefined.
    ASSERT_EQ(muitos.parametros.size(), 20u);
    EXPECT_EQ(muitos.parametros.back(), (std::pair<std::string, std::string>{"CK20", "20"}));
    EXPECT_TRUE(muitos.texto.ends_with(" or T = :CK20)"));
}

}  // namespace
