// The end of a text that is not well-formed: whether its bytes were cut short (as a copy or a transfer that
// stopped half-way leaves a file) or stop inside a comment, a CDATA section or a processing instruction that
// never closes, and what to tell the user then.
//
// Why it exists: libxml2 tells such a text by whatever it was reading when the bytes ran out ("Couldn't find
// end of Start Tag" with half a name, "expected '>'", a tag mismatch with half an end tag, "Extra content at the
// end of the document", a comment not terminated at the last line), which names neither the cut nor where the
// element or the construct left open began. Reading the text once more from its beginning tells both:
// - libxml2's push parser, fed the whole text, judges whether anything before its end is wrong (a fault
//   there means the text is not a cut one, and the first reading's messages stand); told then that the text
//   ended, it reads what it held back (a short text with no '<' after it) and names the faults there, and a
//   comment or a processing instruction never closed;
// - a scanner of the markup, a byte loop of our own, keeps the open elements with the line of each '<', and
//   the construct the text stops inside with the line and column of its '<'.
// What it decides, in this order of messages: the faults the parser found in what it held back; the comment,
// CDATA section or processing instruction the text stops inside, at its '<'; for a text whose bytes stop
// before its root's end tag, that the text ends before the end of the innermost element whose start tag is
// whole, with the line of its '<' (or before the end of the root, when no start tag is whole yet), at the
// text's last character. The parser's messages about the cut itself go.
// The second reading costs a whole reading of the text: it is made only when the first fault the first
// reading found can come from the text's end (FALHA_NO_FIM).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xmlview {

// A message of libxml2's parser with its place in the text.
struct FalhaDeLeitura {
    int codigo = 0;       // libxml2's xmlParserErrors
    int linha = 0;        // counted from 1
    int coluna = 0;       // in characters, counted from 1
    long long byte = -1;  // the byte of the text where the parser stood; -1 when not known
    std::string causa;    // libxml2's words, as it gave them (ours for the end of a text cut short)
};

// Whether the first fault a reading found can come from the text's end (a cut, or a construct never closed),
// so that the text is worth reading again: libxml2 said the document ended, or it stood in the text's last
// construct (at or past its last '<', ultimoMenor; -1 when it has none), or its place is not known. A cut
// leaves its faults there; a fault before is a fault of the text, and its first reading's messages stand.
bool FALHA_NO_FIM(int codigo, long long byte, long long ultimoMenor);

// The text read again from its beginning, in pieces, by libxml2's parser with the options (xmlParserOption)
// of the reading it follows.
class LeituraDoFim {
  public:
    explicit LeituraDoFim(int opcoes);
    ~LeituraDoFim();
    LeituraDoFim(const LeituraDoFim&) = delete;
    LeituraDoFim& operator=(const LeituraDoFim&) = delete;

    // Feeds the next bytes; false once the end can tell nothing (a fault before it, markup the scanner does not
    // follow): the first reading's messages stand, and the rest need not be read.
    bool Alimenta(std::string_view pedaco);

    struct Veredito {
        bool decidido = false;                  // the messages below take the place of the parser's
        std::vector<FalhaDeLeitura> mensagens;  // in the order above
        long long corte = -1;  // the '<' (or '&') of the construct the text stops inside: the schema's messages
                               // from there on are about what the cut left half-written; -1 in a text
    };
    // The text ended.
    Veredito Termina();

  private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace xmlview
