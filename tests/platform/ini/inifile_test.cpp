/*
 * Checks how INI files are read, edited in memory and saved, using real files in a fresh folder
 * for each test. Most tests load a file, query or change the object and, where they save, compare
 * the exact bytes on disk, since an edit must leave unrelated lines, comments and line ends alone.
 * Saving goes through a temporary file, so the folder is also counted for leftovers. The last test
 * covers finding a file whose name differs in case.
 */
#include "platform/ini/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/ini/PastaTemporaria.h"

using ini::IniFile;

namespace {

// Packs the awkward cases into one text: a key given twice, a section repeated in another case, a
// lone quote and a line without an equals sign. The first occurrence wins, so Ano reads 2011 and
// not 1999.
const char* const kZunt =
    "; arquivo do sistema\n"
    "[zunt]\n"
    "  Ano = 2011  \n"
    "Servidor=\n"
    "Caminho_Base_Dados=\"/dados/ZUNT_8/CIDADE/\" \n"
    "Aspas='/x\n"
    "ano=1999\n"
    "sem sinal de igual\n"
    "[ Outra ]\n"
    "chave=valor=com igual\n"
    "[ZUNT]\n"
    "DLL=segunda\n";

TEST(IniFile, ReadsNamesWithoutCaseAndValuesTrimmedAsWindowsDoes) {
    PastaTemporaria pasta;
    pasta.Grava("zunt.ini", kZunt);
    const IniFile f = IniFile::Load(pasta / "zunt.ini");
    struct Caso {
        const char *secao, *chave, *esperado;
    } casos[] = {
        {"ZUNT", "ANO", "2011"},                                  // case and blanks around name and value
        {"zunt", "servidor", ""},                                 // present but empty: not the default
        {"Zunt", "caminho_base_dados", "/dados/ZUNT_8/CIDADE/"},  // a pair of quotes is removed
        {"ZUNT", "Aspas", "'/x"},                                 // a lone quote stays
        {"ZUNT", "DLL", "padrão"},                                // a repeated section is not read
        {"OUTRA", "CHAVE", "valor=com igual"},                    // only the first "=" separates
        {"ZUNT", "sem sinal de igual", "padrão"},
        {"Nenhuma", "ano", "padrão"},
    };
    // The default is a word that the file does not contain, which tells a missing key apart from
    // one that is present but empty.
    for (const Caso& c : casos)
        EXPECT_EQ(f.ReadString(c.secao, c.chave, "padrão"), c.esperado) << c.secao << "/" << c.chave;
    EXPECT_TRUE(f.SectionExists("OUTRA"));
    EXPECT_TRUE(f.ValueExists("ZUNT", "SERVIDOR"));
    EXPECT_FALSE(f.ValueExists("ZUNT", "DLL"));
    // The list of sections shows the repeated heading as it is spelt, although lookups stop at the
    // first one.
    EXPECT_EQ(f.ReadSections(), (std::vector<std::string>{"zunt", "Outra", "ZUNT"}));
    // Repeated keys are listed too, while the line without an equals sign and the key of the
    // second [ZUNT] are not.
    EXPECT_EQ(f.ReadSection("ZUNT"),
              (std::vector<std::string>{"Ano", "Servidor", "Caminho_Base_Dados", "Aspas", "ano"}));
}

TEST(IniFile, ReadIntegerFallsBackToTheDefaultForAnythingButANumber) {
    PastaTemporaria pasta;
    pasta.Grava("a.ini",
                "[S]\ndec=42\nneg=-7\nmais=+3\nhex=0x1F\ndolar=$10\nbrancos=  5 \nletras=12a\nvazio=\n"
                "grande=99999999999\nsinais=--1\nso0x=0x\n");
    const IniFile f = IniFile::Load(pasta / "a.ini");
    // The default -1 is not the value of any readable number here, so it marks a fallback. Both
    // 0x1F (16 + 15 = 31) and $10 (16) are hexadecimal; 99999999999 does not fit a 32-bit int and
    // falls back instead of wrapping.
    struct Caso {
        const char* chave;
        int esperado;
    } casos[] = {{"dec", 42},    {"neg", -7},   {"mais", 3},    {"hex", 31},    {"dolar", 16}, {"brancos", 5},
                 {"letras", -1}, {"vazio", -1}, {"grande", -1}, {"sinais", -1}, {"so0x", -1},  {"falta", -1}};
    for (const Caso& c : casos) EXPECT_EQ(f.ReadInteger("s", c.chave, -1), c.esperado) << c.chave;
}

TEST(IniFile, MissingFileReadsAsEmptyAndIsCreatedOnSave) {
    PastaTemporaria pasta;
    IniFile f = IniFile::Load(pasta / "AUDESP.INI");
    EXPECT_FALSE(f.SectionExists("PATH"));
    EXPECT_EQ(f.ReadString("PATH", "FILEPRODUCAO2011", "nada"), "nada");
    f.WriteString("PATH", "FILEPRODUCAO2011", "/opt/coletor/");
    f.WriteString("12345678000199", "DIR2011", "/saida/");
    f.Save(pasta / "AUDESP.INI");
    // Sections come out in the order they were first written, with a blank line between them.
    EXPECT_EQ(pasta.Le("AUDESP.INI"),
              "[PATH]\nFILEPRODUCAO2011=/opt/coletor/\n\n[12345678000199]\nDIR2011=/saida/\n");
}

TEST(IniFile, SavingKeepsOtherSectionsCommentsAndOrder) {
    PastaTemporaria pasta;
    // The last line has no line end, so the save must add one before it can append a new section.
    pasta.Grava("AUDESP.INI",
                "; configuração por cliente\n"
                "[12345678000199]\n"
                "Dir2011=/antigo/\n"
                "; municipio\n"
                "SIAFI_CODIGO=ADAMANTINA                   6101\n"
                "\n"
                "; caminhos do coletor\n"
                "[PATH]\n"
                "FILETESTE2011=/teste/\n"
                "FILEPRODUCAO2011=/producao/\n"
                "[VELHA]\n"
                "X=1\n"
                "\n"
                "[FIM]\n"
                "Y=2");
    IniFile f = IniFile::Load(pasta / "AUDESP.INI");
    f.WriteString("12345678000199", "DIR2011", "/novo/");  // keeps the key as it was spelt
    // The new key goes before the blank line, so the comment about the next section stays next to
    // [PATH].
    f.WriteString("12345678000199", "SIAFI_ITEM", "0");    // after the section's last key
    f.DeleteKey("path", "FILETESTE2011");
    // The blank line that closes the section goes with it, up to the heading of [FIM].
    f.EraseSection("velha");
    f.WriteString("NOVA", "Z", "3");
    f.Save(pasta / "AUDESP.INI");
    EXPECT_EQ(pasta.Le("AUDESP.INI"),
              "; configuração por cliente\n"
              "[12345678000199]\n"
              "Dir2011=/novo/\n"
              "; municipio\n"
              "SIAFI_CODIGO=ADAMANTINA                   6101\n"
              "SIAFI_ITEM=0\n"
              "\n"
              "; caminhos do coletor\n"
              "[PATH]\n"
              "FILEPRODUCAO2011=/producao/\n"
              "[FIM]\n"
              "Y=2\n"
              "\n"
              "[NOVA]\n"
              "Z=3\n");
    // One entry is the INI file itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta.Caminho()),
                            std::filesystem::directory_iterator()),
              1)
        << "the temporary file of the save was left behind";
}

TEST(IniFile, WindowsLineEndsAndCodePageAreReadAndWrittenBackAsUtf8) {
    PastaTemporaria pasta;
    // A Windows-1252 line and a UTF-8 line in the same file, with Windows line ends.
    pasta.Grava("x.ini", "[Cliente]\r\nNome=S\xE3o Jo\xE3o \x80\r\nOutro=a\xC3\xA7\xC3\xA3o\r\n");
    IniFile f = IniFile::Load(pasta / "x.ini");
    EXPECT_EQ(f.ReadString("CLIENTE", "NOME", ""), "São João €");
    EXPECT_EQ(f.ReadString("CLIENTE", "OUTRO", ""), "ação");
    f.WriteString("Cliente", "Novo", "ç");
    f.Save(pasta / "x.ini");
    // The added line takes the CRLF ends that the file already uses, and the bytes that were
    // Windows-1252 come back as UTF-8.
    EXPECT_EQ(pasta.Le("x.ini"), "[Cliente]\r\nNome=São João €\r\nOutro=ação\r\nNovo=ç\r\n");
}

TEST(IniFile, RefusesLineBreaksAndReportsAFailedSaveWithoutLeavingFiles) {
    PastaTemporaria pasta;
    IniFile f;
    // A line break inside a value would read back as a separate line, so it is refused when
    // written and not at the save.
    EXPECT_THROW(f.WriteString("S", "K", "linha\nquebrada"), std::invalid_argument);
    f.WriteString("S", "K", "v");
    // Save does not create the missing folder.
    EXPECT_THROW(f.Save(pasta / "falta/x.ini"), std::runtime_error);
    // A folder where the file should be: the rename fails and the temporary file is removed.
    std::filesystem::create_directory(pasta / "x.ini");
    EXPECT_THROW(f.Save(pasta / "x.ini"), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(pasta / "x.ini"));
    // The one entry is the folder x.ini, so neither failed save left a file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta.Caminho()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(FindFileNoCase, FindsTheFileInAnyCaseOrAnswersThePathAsAsked) {
    PastaTemporaria pasta;
    pasta.Grava("ZUNT.INI", "");
    pasta.Grava("Audesp.ini", "");
    struct Caso {
        std::string pasta, nome, esperado;
    } casos[] = {
        {pasta.Caminho(), "zunt.ini", pasta / "ZUNT.INI"},
        {pasta.Caminho(), "AUDESP.INI", pasta / "Audesp.ini"},
        {pasta.Caminho(), "Audesp.ini", pasta / "Audesp.ini"},
        {pasta.Caminho(), "outro.ini", pasta / "outro.ini"},
        {pasta / "nao_existe", "zunt.ini", pasta / "nao_existe/zunt.ini"},
    };
    // A match is returned as it is spelt on disk. With no match, or no such folder, the answer is
    // the folder joined to the requested name, without an error.
    for (const Caso& c : casos) EXPECT_EQ(ini::FindFileNoCase(c.pasta, c.nome), c.esperado) << c.nome;
}

}  // namespace
