// Statistics tags of a product or an accounting group: a tag sheet's rows,
// their checks, and the write that replaces a target's links with them. A
// category and a tag are matched trimmed, in Turkish, ignoring case and
// accents; a product's own tag of a category overrides its group's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/data/yerel/deger.h"
#include "app/ui/soz.h"

namespace tabvela::data::katalog {

// One row of the tag sheet: a category (axis) and an optional tag.
struct IstatistikSatiri {
  std::string kategori, etiket;
  bool operator==(const IstatistikSatiri&) const = default;
};

// The rows whose category an earlier row already names (empty categories
// aside): one axis takes one tag.
std::vector<std::size_t> tekrarlananKategoriler(const std::vector<IstatistikSatiri>& satirlar);

// The rows a target's live links make, in the order of the categories' `sira`
// then name; a link whose category is gone is left out.
std::vector<IstatistikSatiri> istatistikSatirlari(const Satirlar& baglar, const Satirlar& kategoriler,
                                                  const Satirlar& degerler);

// The group's rows a product inherits: those of categories it has no tag of its own for.
std::vector<IstatistikSatiri> gruptanGelenler(const std::vector<IstatistikSatiri>& grup,
                                              const std::vector<IstatistikSatiri>& urun);
// "{category}/{tag}", or the category alone.
std::string istatistikEtiketi(const IstatistikSatiri& s);
// The lines a combo's or an option's Raporlama tab lists: the record's own
// tags, then the group's it does not override, ending " · gruptan devralındı".
std::vector<std::string> istatistikMetinleri(const std::vector<IstatistikSatiri>& grup,
                                             const std::vector<IstatistikSatiri>& urun);
// The links of one target: the rows whose `kolon` is `id`; none for an empty id.
Satirlar hedefinBaglari(const Satirlar& baglar, const char* kolon, const std::string& id);

// What kaydetIstatistikBaglari writes, decided over the live categories and
// tags: categories and tags to insert (new ids), then one link per category.
struct IstatistikPlani {
  struct Yeni {
    std::string id, ad, kategoriId;  // kategoriId only for a tag
  };
  std::vector<Yeni> kategoriler, degerler;
  struct Bag {
    std::string kategoriId;
    std::optional<std::string> degerId;
  };
  std::vector<Bag> baglar;
};
IstatistikPlani istatistikPlani(const std::vector<IstatistikSatiri>& satirlar, const Satirlar& kategoriler,
                                const Satirlar& degerler);

// The target of the links: a product ('urun') or an accounting group ('grup').
struct IstatistikHedefi {
  std::string tur, id;
};
// Soft-deletes the target's live links, reads the live categories and tags,
// inserts the missing ones (`sira` 0) and one link per category.
ui::Soz<> kaydetIstatistikBaglari(std::string businessId, IstatistikHedefi hedef, std::vector<IstatistikSatiri> satirlar);

}  // namespace tabvela::data::katalog
