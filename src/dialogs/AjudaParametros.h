// The texts of the parameters help window, in the order they are shown: a heading, then its paragraphs.
#pragma once

#include <vector>

// An aggregate filled by brace initialisation alone. Its pointers refer to string literals, which
// live as long as the program, so nothing here owns or frees text. A pointer into a temporary
// string would dangle once stored in the static table.
struct TopicoAjuda {
    const char* titulo;
    // Each element is one paragraph with its layout built in: the line feeds fix where lines break
    // and the runs of spaces pad them out, so changing a word usually means spacing its line
    // again. The number of paragraphs varies by topic: the first has one, the balancete topic
    // three.
    std::vector<const char*> textos;
};

// Inline, so every source that includes the header shares one table. The reference stays valid
// until the program's static objects are destroyed.
inline const std::vector<TopicoAjuda>& TOPICOS_AJUDA_PARAMETROS() {
    // Built on the first call and kept; later calls return the same vector without building it
    // again.
    static const std::vector<TopicoAjuda> t = {
        {"Cód.Audesp da Entidade Prefeitura:",
         {"Obrigatório para as Entidades diferentes de Prefeitura, pois é \nnecessário para o Cronograma  de  Transferência  Financeira,\nonde  é  obrigatório  informar  o  Orgão  Concessor   e  Orgão \nRecebedor."}},
        {"Utiliza Código de Aplicação na Dotação Orçamentária:",
         {"Existem Contas-Correntes(XML Audesp) que possuem o campo\nCódigo  de  Aplicação  como  opcional,  caso  marque   a  opção\n\"SIM\" o sistema irá enviar os Códigos  de  Aplicação  se  marcar\n\"NÃO\" o sistema não enviará, lembrando que para marcar esta\nopção não pode haver nenhum XML armazenado referente  ao\nexercício atual. ",
          "Neste caso aconselhamos a deixar marcado como \"SIM\"."}},
        {"Gerar Balancetes da Entidade Principal...",
         {"Este parârametro é utilizado apenas em alguns casos especificos\nonde  existem  Unidades  Gestoras  que   pertencem   a  Unidade  \nGestora  Principal  (possuem  UG  com o mesmo Código Audesp),  \nsendo  que  se marcar  para  gerar Agrupado o sistema  lançará\nos  Arquivos  de  toda s as  Unidades  Gestoras que  possuem  o\nmesmo Código Audesp. ",
          "Neste caso aconselhamos a deixar marcado como \"Isoladamente\".",
          "Caso haver necessidade de geração  agrupada entre \nantes  em contato com o nosso Suporte."}},
        {"Utiliza Código de Aplicação no Cronog.de Desembolso:",
         {"O  Código   de   Aplicação   é   opcional   para o Cronograma de\nDesembolso, caso marque  a  opção \"SIM\" o sistema irá  enviar \nos  Códigos  de  Aplicação  se  marcar   \"NÃO\"  o  sistema   não \nenviará,  lembrando  que  para  marcar  esta  opção  não pode  \nhaver nenhum XML armazenado referente  ao exercício atual. ",
          "Neste caso aconselhamos a deixar marcado como \"SIM\"."}},
        {"Utiliza Código de Aplicação na Previsão de Arrecad.:",
         {"O  Código   de   Aplicação    é   opcional    para  a  Previsão  de\nArrecadação, caso marque a  opção \"SIM\" o sistema irá  enviar \nos  Códigos  de  Aplicação  se  marcar   \"NÃO\"  o  sistema   não \nenviará,  lembrando  que  para  marcar  esta  opção  não pode  \nhaver nenhum XML armazenado referente  ao exercício atual. ",
          "Neste caso aconselhamos a deixar marcado como \"SIM\"."}},
    };
    return t;
}
