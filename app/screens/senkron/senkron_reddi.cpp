// "/senkron-reddi": the writes the backend refused for good, kept on the
// device so they can be read and noted before removal. Nothing here sends a
// refused write again; it only explains and removes.
#include <nlohmann/json.hpp>

#include "app/base/tarih.h"
#include "app/data/senkron/red_kutusu.h"
#include "app/ui/eleman.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens {
namespace {

using namespace ui;

// The data as indented JSON, the raw text when it is not JSON.
std::string govdeMetni(const std::optional<std::string>& veri) {
  if (!veri || veri->empty()) return "(gövde yok)";
  const auto j = nlohmann::json::parse(*veri, nullptr, false);
  return j.is_discarded() ? *veri : j.dump(2);
}

struct RedKartiProps {
  std::string id, tablo, op, kayitId, kod, mesaj, zaman;
  std::optional<std::string> veri;
  bool acik = false;
  ui::Islev<void()> dokun;
  bool operator==(const RedKartiProps& o) const {
    return id == o.id && tablo == o.tablo && op == o.op && kayitId == o.kayitId && kod == o.kod && mesaj == o.mesaj &&
           zaman == o.zaman && veri == o.veri && acik == o.acik;
  }
};

Node RedKarti(Ctx& c, const RedKartiProps& k) {
  const auto& r = tema::useRenkler(c);
  const std::string aciklama = data::redMetni(k.kod, k.mesaj);
  Node kart = div(cls("senkron-red-karti"), attr("data-kayit", k.id),
                  style("border-left:4px solid " + std::string(r.kirmizi) + ";padding:10px 12px;margin:8px 0;background:" +
                        std::string(r.kirmiziZemin)),
                  div(cls("senkron-red-ozet"), attr("role", "button"), onClick(k.dokun),
                      div(strong(k.tablo), " ", span(cls("senkron-red-op"), k.op), " ", small(k.zaman)),
                      p(cls("senkron-red-aciklama"), aciklama),
                      small(cls("senkron-red-kod"), (k.kod.empty() ? std::string("kod yok") : "SQLSTATE " + k.kod) +
                                                        " · kayıt " + k.kayitId)));
  if (!k.acik) return kart;
  const std::string id = k.id;
  kart.cocukEkle(div(cls("senkron-red-ayrinti"), h3("Gövde"),
                 el("pre", cls("senkron-red-govde"), style("user-select:text;white-space:pre-wrap"), govdeMetni(k.veri)),
                 k.mesaj.empty() ? bos() : parca(h3("Sunucu mesajı"), p(cls("senkron-red-mesaj"), k.mesaj)),
                 button(type("button"), cls("dugme dugme-ikincil dugme-kucuk senkron-red-cikar"), onClick([id] {
                          onayla("Kaydı kutudan çıkar",
                                 "Bu kayıt cihazdan SİLİNİR ve geri getirilemez. Reddedilen veri sunucuya gitmiş olmaz — "
                                 "telafi edilmesi gerekiyorsa önce gövdeyi not al.",
                                 "Çıkar", OnaySecenekleri{.tehlike = true})
                              .sonra([id](const Soz<bool>& s) {
                                if (!s.hataliMi() && s.deger()) data::senkronReddiKapat(id);
                              });
                        }),
                        "Kutudan çıkar")));
  return kart;
}

Node SenkronReddiEkrani(Ctx& c) {
  const auto reddi = data::useSenkronReddi(c);
  auto acik = c.useState<std::string>(std::string());
  const size_t n = reddi.data.size();
  Node govde = main_(cls("senkron-reddi-ekrani"), attr("data-ekran", "senkron-reddi"),
                     p(cls("senkron-reddi-giris"),
                        "Sunucunun kalıcı olarak geri çevirdiği kayıtlar. Cihazda durur, kendiliğinden gitmez — veri "
                        "sunucuya ULAŞMAMIŞTIR. Ayrıntı için bir satıra dokun."));
  if (n == 0) {
    govde.cocukEkle(div(cls("bos-durum"), h2("Reddedilen yazma yok"),
                    p("Çevrimdışı girilen her kayıt sunucuya ulaştı. Bir red olursa üst çubukta kırmızı uyarı çıkar.")));
    return govde;
  }
  Node ust = div(cls("senkron-reddi-ust"), span(std::to_string(n) + " kayıt · en yenisi üstte"));
  if (n > 1)
    ust.cocukEkle(button(type("button"), cls("dugme dugme-tehlike senkron-reddi-hepsi"), onClick([n] {
                       onayla(std::to_string(n) + " kaydı kutudan çıkar",
                              "Hepsi cihazdan SİLİNİR ve geri getirilemez. Reddedilen veri sunucuya gitmiş olmaz — "
                              "telafi edilmesi gerekenler varsa önce gövdelerini not al.",
                              "Hepsini çıkar", OnaySecenekleri{.tehlike = true})
                           .sonra([](const Soz<bool>& s) {
                             if (!s.hataliMi() && s.deger()) data::senkronReddiHepsiniKapat();
                           });
                     }),
                     "Hepsini çıkar"));
  govde.cocukEkle(std::move(ust));
  for (const auto& s : reddi.data) {
    const std::string id = s.metin("id").value_or("");
    govde.cocukEkle(bilesen(RedKarti, RedKartiProps{.id = id,
                                                .tablo = s.metin("tablo").value_or(""),
                                                .op = s.metin("op").value_or(""),
                                                .kayitId = s.metin("kayit_id").value_or(""),
                                                .kod = s.metin("hata_kod").value_or(""),
                                                .mesaj = s.metin("hata_mesaj").value_or(""),
                                                .zaman = base::tarihSaatTam(s.metin("created_at").value_or("")),
                                                .veri = s.metin("veri"),
                                                .acik = *acik == id,
                                                .dokun = [acik, id] { acik.set(*acik == id ? std::string() : id); }})
                    .anahtar(id));
  }
  return govde;
}

}  // namespace
}  // namespace tabvela::screens

TABVELA_EKRAN("senkron-reddi", tabvela::screens::SenkronReddiEkrani);
