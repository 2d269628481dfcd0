#include "app/data/kanca/sorgu_kancasi.h"

#include <algorithm>
#include <memory>

#include "app/data/yerel/yerel_db.h"
#include "app/ui/dongu.h"

namespace tabvela::data {
namespace {

SorguSonucu calistir(const Sorgu& s, const SorguSonucu* onceki) {
  Veritabani* db = yerelDb();
  if (!db) return {{}, false, std::string("Yerel veritabanı yok")};
  try {
    return {db->getAll(s.sql, s.parametreler), false, std::nullopt};
  } catch (const std::exception& e) {
    return {onceki ? onceki->data : Satirlar{}, false, std::string(e.what())};
  }
}

}  // namespace

std::string sorguAnahtari(const Sorgu& s) {
  std::string a = s.sql;
  for (const auto& p : s.parametreler) {
    a += '\x1f';
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::monostate>) a += 'N';
          else if constexpr (std::is_same_v<T, std::string>) a += "S" + v;
          else a += (std::is_same_v<T, int64_t> ? "I" : "R") + std::to_string(v);
        },
        p);
  }
  return a;
}

SorguSonucu useQuery(ui::Ctx& c, const Sorgu& sorgu, bool etkin, bool ilkCizimdenSonra) {
  // A disabled read keys apart from every statement (no SQL starts with it).
  const std::string anahtar = etkin ? sorguAnahtari(sorgu) : std::string("\x1e");
  auto& son = c.useRef<std::string>(anahtar);
  const bool ertelendi = etkin && ilkCizimdenSonra && yerelDb();
  auto sonuc = c.useState<std::shared_ptr<const SorguSonucu>>([&] {
    if (ertelendi) return std::make_shared<const SorguSonucu>(SorguSonucu{{}, true, std::nullopt});
    return std::make_shared<const SorguSonucu>(etkin ? calistir(sorgu, nullptr) : SorguSonucu{});
  });
  auto* sonRef = &son;
  c.useEffect(
      [sorgu, anahtar, sonuc, sonRef, etkin, ilkCizimdenSonra]() -> std::function<void()> {
        // A new statement or new parameters after the first render.
        if (sonRef->current != anahtar) {
          sonRef->current = anahtar;
          sonuc.set(std::make_shared<const SorguSonucu>(etkin ? calistir(sorgu, sonuc.get().get()) : SorguSonucu{}));
        }
        Veritabani* db = yerelDb();
        if (!db || !etkin) return {};
        std::set<std::string> okunan;
        try {
          okunan = db->okunanTablolar(sorgu.sql);
        } catch (...) {
          if (sonuc.get()->isLoading) sonuc.set(std::make_shared<const SorguSonucu>(calistir(sorgu, nullptr)));
          return {};
        }
        // The deferred first run; a change before it runs it the same way.
        const auto ilk = sonuc.get()->isLoading
                             ? ui::setTimeout(0, [sorgu, sonuc] {
                                 if (sonuc.get()->isLoading)
                                   sonuc.set(std::make_shared<const SorguSonucu>(calistir(sorgu, nullptr)));
                               })
                             : ui::ZamanlayiciNo{};
        // A history read's pending run after a change (0: none).
        auto yenileme = std::make_shared<ui::ZamanlayiciNo>();
        const int no = db->dinle([sorgu, sonuc, okunan, ilkCizimdenSonra, yenileme](const std::set<std::string>& degisen) {
          const bool ilgili = std::any_of(degisen.begin(), degisen.end(), [&](const auto& t) { return okunan.count(t); });
          if (!ilgili) return;
          if (!ilkCizimdenSonra) return sonuc.set(std::make_shared<const SorguSonucu>(calistir(sorgu, sonuc.get().get())));
          if (*yenileme) return;
          *yenileme = ui::setTimeout(GECMIS_YENILEME_MS, [sorgu, sonuc, yenileme] {
            *yenileme = ui::ZamanlayiciNo{};
            sonuc.set(std::make_shared<const SorguSonucu>(calistir(sorgu, sonuc.get().get())));
          });
        });
        return [db, no, ilk, yenileme] {
          if (ilk) ui::clearTimer(ilk);
          if (*yenileme) ui::clearTimer(*yenileme);
          // The database may have been replaced meanwhile (sign-out).
          if (yerelDb() == db) db->birak(no);
        };
      },
      anahtar);
  return **sonuc;
}

}  // namespace tabvela::data
