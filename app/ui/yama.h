// Render patches: the page already shows the previous render, so after the
// first one only the parts that differ travel. The worker compares the new
// HTML with the last one it sent and names the smallest elements that changed
// (by their element-child path from the app root); the glue patches each of
// them with morphdom, keeping its focus and typing protection, and inserts or
// removes runs of children directly. Anything it cannot express small (the
// root itself changed, a page it cannot read) goes as the whole HTML.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::ui {

// What two renders share: the first `bas` bytes, and the old render's bytes
// from `eskiSon` on (the new one's from eskiSon + its size difference).
struct OrtakUclar {
  std::size_t bas = 0, eskiSon = 0;
};
OrtakUclar ortakUclar(std::string_view eski, std::string_view yeni);

// One render's HTML read as a tree of element and text nodes (our own output:
// escaped text, quoted attributes, void elements, inline SVG).
class HtmlAgaci {
 public:
  struct Dugum {
    std::uint32_t bas = 0, son = 0;        // the node's range in the HTML
    std::uint32_t etiketSon = 0;           // end of the start tag (elements)
    std::uint32_t adBas = 0, adSon = 0;    // tag name
    std::uint32_t anahtarBas = 0, anahtarSon = 0;  // data-k, else id: identity among siblings
    std::int32_t ilkCocuk = -1, sonraki = -1;
    bool eleman = false;
    bool opak = false;  // SVG and tables: the browser builds them differently, patch them whole
  };

  // False when the text is not something this reader understands.
  bool oku(std::string_view html);
  // The same tree as oku(html), made from the previous render's tree: only
  // the content of the deepest element holding the bytes that differ (o) is
  // read. False when that part is not readable (then read it whole).
  bool degisenleOku(const HtmlAgaci& eski, std::string_view html, const OrtakUclar& o);
  void temizle();
  bool bos() const { return dugumler_.empty(); }

  const std::string& html() const { return html_; }
  const std::vector<Dugum>& dugumler() const { return dugumler_; }  // [0]: the root
  std::string_view parca(const Dugum& d) const { return std::string_view(html_).substr(d.bas, d.son - d.bas); }
  std::string_view ad(const Dugum& d) const { return std::string_view(html_).substr(d.adBas, d.adSon - d.adBas); }
  std::string_view etiket(const Dugum& d) const {
    return std::string_view(html_).substr(d.bas, d.etiketSon - d.bas);
  }
  std::string_view anahtar(const Dugum& d) const {
    return std::string_view(html_).substr(d.anahtarBas, d.anahtarSon - d.anahtarBas);
  }

 private:
  // Reads html_[i, n) as the children of node ust.
  bool tara(std::uint32_t i, std::uint32_t n, std::int32_t ust);
  std::string html_;
  std::vector<Dugum> dugumler_;
};

// The JSON patch that turns eski's page into yeni's, or "" when the whole
// HTML should go instead. A patch is an array of steps, each naming its
// element by the element-child indices from the root and the tag names along
// that path (so the glue can tell a page it does not match):
//   [path, tags, html]                 the element becomes html (morphdom)
//   [path, tags, 0, text]              the element's content becomes this text
//                                      (its start tag is unchanged; text, not markup)
//   [path, tags, start, count, html]   in the element, `count` children from
//                                      `start` are removed and html inserted there
std::string yamaYap(const HtmlAgaci& eski, const HtmlAgaci& yeni);
std::string yamaYap(const HtmlAgaci& eski, const HtmlAgaci& yeni, const OrtakUclar& o);

// Keeps the last render the page was sent and makes the message for the next.
class YamaYapici {
 public:
  struct Ileti {
    bool yama = false;  // veri is a patch (else the whole HTML)
    std::string veri;
  };
  Ileti sonraki(const std::string& html);
  // The page's DOM is unknown (it asked for a whole render): the next goes whole.
  void unut() { onceki_.temizle(); }

 private:
  HtmlAgaci onceki_, yeni_;
};

}  // namespace tabvela::ui
