// Staff and business procedures: who may change whom (the owner-only and
// strong-member rules, the same for procedures and plain table writes),
// deleting groups, closing a business, and the open-bills summary.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Business A of owner `a`: manager `m` (personel_yonet in a 'salon' group),
// `s` (role 'yonetici'), `y` (in a 'yonetici' group), `k` (in a group with
// panel user management), `w` a waiter, `p` with the panel's settings key.
class Kullanicilar : public ::testing::Test {
 protected:
  // GTEST_SKIP returns from here and googletest then leaves out the test body, so a test that does
  // run can rely on b_ and wUye_ being filled. Groups are seeded before the members that name
  // them.
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    // Each local part is the address of the fixture member itself, which keeps the six accounts
    // apart within one fixture. ProceduresValidateAndApply rebuilds the address from &w_ in the
    // same way, so the two expressions must stay alike.
    for (auto* k : {&m_, &s_, &y_, &k_, &w_, &p_}) *k = isletmesiz(t_, std::to_string(reinterpret_cast<uintptr_t>(k)) + "@ornek.co");
    b_ = a_.isletme;
    grupEkle(t_, b_, "g-salon", "salon", R"({"ikram":true})", "{}");
    grupEkle(t_, b_, "g-mudur", "salon", R"({"personel_yonet":true})", "{}");
    grupEkle(t_, b_, "g-yonetici", "yonetici", "{}", "{}");
    // The last argument holds the panel keys, the one before it the point-of-sale keys.
    // 'kullanici' is what makes this group strong: g-ayar below has 'ayar' alone, and its member
    // p_ may read the staff list but not change it.
    grupEkle(t_, b_, "g-kullanici", "salon", "{}", R"({"ayar":true,"kullanici":true})");
    grupEkle(t_, b_, "g-ayar", "panel", "{}", R"({"ayar":true})");
    uyeEkle(t_, b_, m_.id, "garson", "g-mudur");
    // s_ and y_ are strong for different reasons: s_ by its own role although its group is plain,
    // y_ by its group although its role is 'garson'. Changing either seed would leave one of the
    // two checks untested.
    uyeEkle(t_, b_, s_.id, "yonetici", "g-salon");
    uyeEkle(t_, b_, y_.id, "garson", "g-yonetici");
    uyeEkle(t_, b_, k_.id, "garson", "g-kullanici");
    // The membership id is kept because update_member names its target by the membership row,
    // while the kullanici_ procedures take the account id.
    wUye_ = uyeEkle(t_, b_, w_.id, "garson", "g-salon");
    uyeEkle(t_, b_, p_.id, "panel", "g-ayar");
  }
  // Finds the membership id of an account in business A over the administrative connection, so the
  // caller's rights play no part. The account must be a member, since the first row is read
  // without a check.
  std::string uyeId(const http::TestKullanici& u) {
    return t_.yonetici()
        .calistir("SELECT id FROM business_members WHERE business_id = $1 AND user_id = $2", {b_, u.id})
        .metin(0, 0);
  }
  // googletest builds a new fixture object for each test, so these start empty and SetUp fills
  // them again.
  http::TestIstemci t_;
  http::TestKullanici a_, m_, s_, y_, k_, w_, p_;
  std::string b_, wUye_;
};

// The cases run one after another against the same rows, so an allowed case changes what the later
// ones meet. Refusals are expected to leave everything as it was, which the owner count at the end
// checks for the most important role.
TEST_F(Kullanicilar, OwnerOnlyAndStrongMemberRules) {
  // It never gets a membership. The three cases that name it show that neither inserting a row nor
  // moving an existing one to another account can enrol somebody, not even for the owner.
  const auto x_ = isletmesiz(t_, "disaridan@ornek.co");  // an account of no business here
  // Returns a call to be made later. kim and hedef refer to objects that outlive the table, so
  // capturing them by reference is enough. p_aktif is true in each case, so allowed calls leave
  // their targets able to act, and s_ is still needed further down to edit the business row.
  auto aktif = [&](const http::TestKullanici& kim, const http::TestKullanici& hedef) {
    return [&] { return rpc(t_, "kullanici_aktif_ayarla", {{"p_business", b_}, {"p_user", hedef.id}, {"p_aktif", true}}, kim.erisim); };
  };
  // grup is a parameter of the outer lambda and is gone once that returns, so the inner one must
  // copy it. Capturing it by reference would leave the later call reading a dead pointer variable.
  auto grupAta = [&](const http::TestKullanici& kim, const http::TestKullanici& hedef, const char* grup) {
    return [&, grup] { return rpc(t_, "kullanici_grup_ata", {{"p_business", b_}, {"p_user", hedef.id}, {"p_grup", grup}}, kim.erisim); };
  };
  // The membership id is looked up when the case runs, not when the table is built. The exceptions
  // and the limit of 10 are the same in each call, so for w_, already a 'garson', the allowed case
  // changes only those, and the refused ones differ only in role or target.
  auto rol = [&](const http::TestKullanici& kim, const http::TestKullanici& hedef, const char* r) {
    return [&, r] {
      return rpc(t_, "update_member",
                 {{"p_member_id", uyeId(hedef)}, {"p_rol", r}, {"p_yetkiler", {{"iade", true}}}, {"p_iskonto_limit", 10}},
                 kim.erisim);
    };
  };
  // hedef is a table name with its row filter, such as "business_members?user_id=eq." and an id.
  // It and the body arrive by value and are copied into the returned call, because the originals
  // end with the outer lambda.
  auto patch = [&](const http::TestKullanici& kim, std::string hedef, json govde) {
    return [&, hedef, govde] { return t_.istek("PATCH", "/rest/v1/" + hedef, govde.dump(), kim.erisim); };
  };
  // The counterpart of patch for inserts: tablo carries no filter, and the row's own business_id
  // says where it belongs.
  auto post = [&](const http::TestKullanici& kim, std::string tablo, json satir) {
    return [&, tablo, satir] { return t_.istek("POST", "/rest/v1/" + tablo, satir.dump(), kim.erisim); };
  };
  const std::string isletme = "businesses?id=eq." + b_;
  // kod is the expected error code, empty when the request must succeed. 42501 is PostgreSQL's
  // insufficient_privilege and 23514 its check_violation, so the two 'pos_rol' cases are stopped
  // by a constraint on the value rather than by a lack of rights. ad only labels a failure.
  struct Durum {
    const char* ad;
    std::function<http::Yanit()> yap;
    const char* kod;
  };
  // Order matters here. The manager edits g-salon while it is still plain; only afterwards does
  // the owner turn user management on in it. Likewise renaming w_ to "Veli" is allowed early on,
  // while renaming it to "Ali" is refused in the last case, because the owner has just moved w_
  // into g-yonetici.
  const Durum durumlar[] = {
      {"manager closes a waiter", aktif(m_, w_), ""},
      {"panel user management closes a waiter", aktif(k_, w_), ""},
      {"panel settings alone only read the list", aktif(p_, w_), "42501"},
      {"manager closes the role 'yonetici'", aktif(m_, s_), "42501"},
      {"manager closes a 'yonetici' group member", aktif(m_, y_), "42501"},
      {"manager closes a user-management group member", aktif(m_, k_), "42501"},
      {"owner closes the role 'yonetici'", aktif(a_, s_), ""},
      {"manager closes the owner", aktif(m_, a_), "42501"},
      {"owner closes itself", aktif(a_, a_), "42501"},
      {"manager closes itself", aktif(m_, m_), "42501"},
      {"manager puts a waiter into a strong group", grupAta(m_, w_, "g-yonetici"), "42501"},
      {"manager makes a waiter 'yonetici'", rol(m_, w_, "yonetici"), "42501"},
      {"manager gives a waiter exceptions", rol(m_, w_, "garson"), ""},
      {"owner makes a second owner", rol(a_, w_, "sahip"), "42501"},
      {"owner changes its own row", rol(a_, a_, "garson"), "42501"},
      // Plain table writes obey the same rules.
      {"manager raises its own exceptions", patch(m_, "business_members?user_id=eq." + m_.id, {{"yetkiler", {{"ciro_gor", true}}}}), "42501"},
      {"manager edits a strong member", patch(m_, "business_members?user_id=eq." + s_.id, {{"ad", "X"}}), "42501"},
      {"manager edits a waiter", patch(m_, "business_members?user_id=eq." + w_.id, {{"ad", "Veli"}}), ""},
      {"waiter edits itself", patch(w_, "business_members?user_id=eq." + w_.id, {{"rol", "sahip"}}), "42501"},
      {"manager enrols another account over REST", post(m_, "business_members", {{"business_id", b_}, {"user_id", x_.id}, {"rol", "garson"}}), "42501"},
      {"owner enrols another account over REST", post(a_, "business_members", {{"business_id", b_}, {"user_id", x_.id}, {"rol", "garson"}}), "42501"},
      {"owner moves a waiter's row to another account", patch(a_, "business_members?user_id=eq." + w_.id, {{"user_id", x_.id}}), "42501"},
      {"manager deletes the owner's membership", [&] { return t_.istek("DELETE", "/rest/v1/business_members?user_id=eq." + a_.id, "", m_.erisim); }, "42501"},
      {"manager edits a strong group", patch(m_, "kullanici_gruplari?id=eq.g-yonetici", {{"ad", "Y"}}), "42501"},
      {"manager turns panel user management on", patch(m_, "kullanici_gruplari?id=eq.g-salon", {{"bo_yetkiler", {{"ayar", true}, {"kullanici", true}}}}), "42501"},
      {"manager makes a 'yonetici' group", post(m_, "kullanici_gruplari", {{"id", "g-yeni"}, {"business_id", b_}, {"tip", "yonetici"}}), "42501"},
      {"manager makes a group whose duty is 'sahip'", post(m_, "kullanici_gruplari", {{"id", "g-sahip"}, {"business_id", b_}, {"tip", "salon"}, {"pos_rol", "sahip"}}), "23514"},
      {"manager gives a plain group the duty 'yonetici'", patch(m_, "kullanici_gruplari?id=eq.g-salon", {{"pos_rol", "yonetici"}}), "23514"},
      {"manager edits a plain group", patch(m_, "kullanici_gruplari?id=eq.g-salon", {{"yetkiler", {{"ikram", false}}}}), ""},
      {"owner turns panel user management on", patch(a_, "kullanici_gruplari?id=eq.g-salon", {{"bo_yetkiler", {{"ayar", true}, {"kullanici", true}}}}), ""},
      // The business row.
      {"staff manager edits the identity", patch(m_, isletme, {{"unvan", "M Ltd."}}), "42501"},
      {"role 'yonetici' edits the identity", patch(s_, isletme, {{"unvan", "S Ltd."}}), ""},
      {"panel settings edit the identity", patch(p_, isletme, {{"vergi_no", "1234567890"}}), ""},
      {"owner takes over nothing: owner_id", patch(a_, isletme, {{"owner_id", m_.id}}), "42501"},
      {"owner closes without the procedure", patch(a_, isletme, {{"kapatildi_at", "2026-12-01T00:00:00Z"}}), "42501"},
      {"owner puts a waiter into a strong group", grupAta(a_, w_, "g-yonetici"), ""},
      {"manager then edits that member", patch(m_, "business_members?user_id=eq." + w_.id, {{"ad", "Ali"}}), "42501"},
  };
  // The requests are sent here, in table order; building the table sent none. EXPECT lets the
  // remaining cases run after a mismatch, but these may then start from a different state.
  for (const auto& d : durumlar) {
    const auto y = d.yap();
    EXPECT_EQ(kod(y), d.kod) << d.ad << ": " << y.govde;
  }
  // An error code alone would not show that nothing was written. After all the attempts to hand
  // out 'sahip' or to remove the owner, exactly one owner row must remain.
  EXPECT_EQ(t_.yonetici().calistir("SELECT count(*) FROM business_members WHERE rol = 'sahip' AND business_id = $1", {b_})
                .metin(0, 0), "1");
}

// Three stages share one waiter: the untouched list, then calls refused for their arguments, then
// calls that apply. The list has to be read first, because it is compared with the seeded state.
TEST_F(Kullanicilar, ProceduresValidateAndApply) {
  auto& v = t_.yonetici();
  const auto liste = rpc(t_, "kullanici_listesi", {{"p_business", b_}}, p_.erisim);  // the panel's settings may view
  ASSERT_EQ(liste.durum, 200) << liste.govde;
  const auto satirlar = json::parse(liste.govde);
  // The owner and the six members added in SetUp.
  EXPECT_EQ(satirlar.size(), 7u);
  for (const auto& r : satirlar)
    if (r["user_id"] == w_.id) {
      EXPECT_EQ(r["eposta"], std::to_string(reinterpret_cast<uintptr_t>(&w_)) + "@ornek.co");
      EXPECT_EQ(r["aktif"], true);
      EXPECT_EQ(r["id"], wUye_);
    }
  // Unlike the table of the previous test, ad is the name of the procedure to call. The message is
  // compared as well as the code, since several different mistakes share 22023 or P0001.
  struct Hata {
    const char* ad;
    json govde;
    const char* kod;
    const char* mesaj;
  };
  // The caller is always the manager and the target, where it exists, a plain waiter, so the
  // refusals come from the arguments and not from missing rights. Each body spoils one argument: a
  // name of spaces only, an unknown person, a missing or empty group, a limit of 150, rights given
  // as a list, a right set to 1 instead of true, an unknown role.
  const Hata hatalar[] = {
      {"kullanici_ad_ayarla", {{"p_business", b_}, {"p_user", w_.id}, {"p_ad", "  "}}, "22023", "Ad gerekli."},
      {"kullanici_ad_ayarla", {{"p_business", b_}, {"p_user", "yok"}, {"p_ad", "X"}}, "P0001", "Bu kişi bu işletmede kayıtlı değil."},
      {"kullanici_grup_ata", {{"p_business", b_}, {"p_user", w_.id}, {"p_grup", "g-kayip"}}, "P0001", "Grup bulunamadı"},
      {"kullanici_grup_ata", {{"p_business", b_}, {"p_user", w_.id}, {"p_grup", ""}}, "22023", "Grup seç — grubu olmayan kişi hiçbir şey yapamaz."},
      {"update_member", {{"p_member_id", wUye_}, {"p_rol", "garson"}, {"p_yetkiler", nullptr}, {"p_iskonto_limit", 150}}, "22023", "İndirim üst sınırı 0 ile 100 arasında olmalı."},
      {"update_member", {{"p_member_id", wUye_}, {"p_rol", "garson"}, {"p_yetkiler", json::array({"iade"})}, {"p_iskonto_limit", nullptr}}, "22023", "Kişiye özel yetkiler anahtar → true/false eşlemesi olmalı."},
      {"update_member", {{"p_member_id", wUye_}, {"p_rol", "garson"}, {"p_yetkiler", {{"iade", 1}}}, {"p_iskonto_limit", nullptr}}, "22023", "Kişiye özel yetkiler anahtar → true/false eşlemesi olmalı."},
      {"update_member", {{"p_member_id", wUye_}, {"p_rol", "patron"}, {"p_yetkiler", nullptr}, {"p_iskonto_limit", nullptr}}, "22023", "Bilinmeyen rol: patron"},
  };
  for (const auto& h : hatalar) {
    const auto y = rpc(t_, h.ad, h.govde, m_.erisim);
    EXPECT_EQ(kod(y), h.kod) << h.ad << " " << h.govde.dump();
    EXPECT_EQ(mesaj(y), h.mesaj) << h.ad;
  }
  // The spaces around the name must be trimmed before it is stored: the row read below holds "Veli
  // Can".
  EXPECT_EQ(kod(rpc(t_, "kullanici_ad_ayarla", {{"p_business", b_}, {"p_user", w_.id}, {"p_ad", "  Veli Can "}}, m_.erisim)), "");
  // A null group leaves the group; a null limit means none.
  EXPECT_EQ(kod(rpc(t_, "update_member",
                    {{"p_member_id", wUye_}, {"p_rol", "kasa"}, {"p_yetkiler", {{"iade", true}}}, {"p_iskonto_limit", nullptr}},
                    m_.erisim)), "");
  // Reads the stored row past the REST layer. update_member was sent no group, so grup_id must
  // still be g-salon. The rights are compared as PostgreSQL prints jsonb, with a space after the
  // colon, which differs from what dump() writes.
  auto r = v.calistir("SELECT ad, rol, grup_id, yetkiler::text, iskonto_limit_yuzde FROM business_members WHERE id = $1", {wUye_});
  EXPECT_EQ(r.metin(0, 0), "Veli Can");
  EXPECT_EQ(r.metin(0, 1), "kasa");
  EXPECT_EQ(r.metin(0, 2), "g-salon");
  EXPECT_EQ(r.metin(0, 3), R"({"iade": true})");
  // The limit was sent as null and must be stored as SQL NULL, not as 0, which would itself be a
  // limit within the accepted range.
  EXPECT_FALSE(r.deger(0, 4).has_value());
  // Closing access cuts the member off at once and is recorded; reopening brings the old rights back.
  ASSERT_EQ(t_.istek("POST", "/rest/v1/areas", json{{"id", "s1"}, {"business_id", b_}}.dump(), a_.erisim).durum, 201);
  // Counts the areas the waiter can see, with the same access token each time. The counts go 1, 0,
  // 1 without a new sign-in, so the membership must be looked at on each request and not only when
  // the token is issued.
  auto alanlar = [&] { return json::parse(t_.istek("GET", "/rest/v1/areas?business_id=eq." + b_, "", w_.erisim).govde).size(); };
  EXPECT_EQ(alanlar(), 1u);
  EXPECT_EQ(kod(rpc(t_, "kullanici_aktif_ayarla", {{"p_business", b_}, {"p_user", w_.id}, {"p_aktif", false}}, m_.erisim)), "");
  EXPECT_EQ(alanlar(), 0u);
  EXPECT_EQ(kod(rpc(t_, "kullanici_aktif_ayarla", {{"p_business", b_}, {"p_user", w_.id}, {"p_aktif", true}}, m_.erisim)), "");
  EXPECT_EQ(alanlar(), 1u);
  // Two rows are expected although more calls succeeded, so the name and role changes above write
  // no entry here. Should both entries carry the same time, the descending type puts
  // 'personel_pasif' before 'personel_aktif' and keeps the order fixed.
  auto log = v.calistir("SELECT islem_tipi, actor_user, hedef_id FROM islem_log WHERE business_id = $1 ORDER BY created_at, islem_tipi DESC", {b_});
  ASSERT_EQ(log.satirSayisi(), 2);
  EXPECT_EQ(log.metin(0, 0), "personel_pasif");
  EXPECT_EQ(log.metin(0, 1), m_.id);
  // The log names the account of the person concerned, not the membership id in wUye_.
  EXPECT_EQ(log.metin(0, 2), w_.id);
  EXPECT_EQ(log.metin(1, 0), "personel_aktif");
}

// The groups are seeded so that each refusal has a single cause: members present, already deleted,
// belonging to another business, strong, or a caller without the right.
TEST_F(Kullanicilar, DeletingAGroup) {
  auto& v = t_.yonetici();
  grupEkle(t_, b_, "g-bos", "salon");
  grupEkle(t_, b_, "g-kapali-uyeli", "salon");
  // It is strong but has no members, so the manager's refusal can only come from its strength; the
  // owner may then delete the same group.
  grupEkle(t_, b_, "g-guclu-bos", "salon", "{}", R"({"ayar":true,"kullanici":true})");
  grupEkle(t_, b_, "g-silinmis", "salon");
  // Deletion is a mark on the row, which stays in the table. The procedure must treat a marked
  // group as if it did not exist.
  v.calistir("UPDATE kullanici_gruplari SET deleted_at = now() WHERE id = 'g-silinmis'");
  // The only member of this group is a bare id with no account created in this test. The
  // membership row alone is enough to block the deletion, just as for g-salon.
  uyeEkle(t_, b_, "eski-personel", "garson", "g-kapali-uyeli", nullptr, 0);
  // The manager of business A gets the same "Grup bulunamadı" for this group as for a deleted one,
  // so the answer does not reveal that it exists elsewhere.
  auto baska = t_.kaydol("baska@ornek.co", "Başka");
  grupEkle(t_, baska.isletme, "g-baska", "salon");
  struct Durum {
    const char* grup;
    const http::TestKullanici* kim;
    const char* kod;
    const char* mesaj;
  };
  // The refused attempts on g-guclu-bos and g-bos must come before the allowed ones. Once deleted,
  // both would answer "Grup bulunamadı" like g-silinmis, and the checks on rights would no longer
  // be reached.
  const Durum durumlar[] = {
      {"g-salon", &m_, "P0001", "Üyesi olan grup silinemez; önce personeli başka bir gruba al."},
      {"g-kapali-uyeli", &m_, "P0001", "Üyesi olan grup silinemez; önce personeli başka bir gruba al."},
      {"g-silinmis", &m_, "P0001", "Grup bulunamadı"},
      {"g-baska", &m_, "P0001", "Grup bulunamadı"},
      {"g-guclu-bos", &m_, "42501", "Bu grup yönetici gücünde (tüm POS ya da kullanıcı yönetimi). Yalnız işletme sahibi değiştirebilir."},
      {"g-bos", &w_, "42501", "Yetki gruplarını düzenleme yetkiniz yok."},
      {"g-guclu-bos", &a_, "", ""},
      {"g-bos", &m_, "", ""},
  };
  for (const auto& d : durumlar) {
    const auto y = rpc(t_, "kullanici_grubu_sil", {{"p_id", d.grup}}, d.kim->erisim);
    EXPECT_EQ(kod(y), d.kod) << d.grup << " " << y.govde;
    // An empty expected code means success, and then there is no error message to compare.
    if (*d.kod) EXPECT_EQ(mesaj(y), d.mesaj) << d.grup;
  }
  // Of the five groups named, only the two deleted by an allowed call may be missing. The filter
  // on deleted_at accepts both a mark and a removed row.
  auto r = v.calistir("SELECT id FROM kullanici_gruplari WHERE deleted_at IS NULL AND id IN ('g-bos', 'g-guclu-bos', 'g-salon', 'g-kapali-uyeli', 'g-baska') ORDER BY id");
  ASSERT_EQ(r.satirSayisi(), 3);
  EXPECT_EQ(r.metin(0, 0), "g-baska");
  EXPECT_EQ(r.metin(1, 0), "g-kapali-uyeli");
  EXPECT_EQ(r.metin(2, 0), "g-salon");
  // Deleting past the procedure obeys the same rule.
  for (const auto* yol : {"PATCH", "DELETE"}) {
    // The owner sends both requests, so a lack of rights cannot be the reason for the refusal; s_
    // and w_ are still members of g-salon. PATCH sets the deletion mark, DELETE tries to remove
    // the row and has no body.
    const auto y = t_.istek(yol, "/rest/v1/kullanici_gruplari?id=eq.g-salon",
                            std::string(yol) == "PATCH" ? json{{"deleted_at", "2026-12-15T12:00:00Z"}}.dump() : "", a_.erisim);
    EXPECT_EQ(kod(y), "P0001") << yol << " " << y.govde;
  }
  // The only group left can be deleted too (the screen warns; the backend allows).
  auto tek = t_.kaydol("tek@ornek.co", "Tek");
  grupEkle(t_, tek.isletme, "g-tek", "salon");
  EXPECT_EQ(kod(rpc(t_, "kullanici_grubu_sil", {{"p_id", "g-tek"}}, tek.erisim)), "");
}

// The area is written while the business is open. Without it, the empty lists after closing would
// prove nothing.
TEST_F(Kullanicilar, ClosingTheBusinessHidesItsData) {
  auto& v = t_.yonetici();
  ASSERT_EQ(t_.istek("POST", "/rest/v1/areas", json{{"id", "s1"}, {"business_id", b_}}.dump(), a_.erisim).durum, 201);
  EXPECT_EQ(kod(rpc(t_, "isletme_kapat", {{"p_business", b_}}, s_.erisim)), "42501");  // role 'yonetici' is not the owner
  auto diger = t_.kaydol("diger@ornek.co", "Diğer");
  // An account from outside gets P0001, while s_, who is a member without the right, gets 42501.
  // Both attempts must precede the owner's, because they are meant to meet an open business.
  EXPECT_EQ(kod(rpc(t_, "isletme_kapat", {{"p_business", b_}}, diger.erisim)), "P0001");
  ASSERT_EQ(kod(rpc(t_, "isletme_kapat", {{"p_business", b_}}, a_.erisim)), "");
  // A second close is an error, not a silent repeat. The log count further down confirms that it
  // left no second entry.
  EXPECT_EQ(mesaj(rpc(t_, "isletme_kapat", {{"p_business", b_}}, a_.erisim)), "İşletme zaten kapatma sürecinde.");
  for (const auto* kim : {&a_, &w_}) {
    // The business row stays readable with its closing time; nothing else.
    const auto isletme = json::parse(t_.istek("GET", "/rest/v1/businesses?select=id,kapatildi_at&id=eq." + b_, "", kim->erisim).govde);
    ASSERT_EQ(isletme.size(), 1u);
    EXPECT_FALSE(isletme[0]["kapatildi_at"].is_null());
    EXPECT_TRUE(json::parse(t_.istek("GET", "/rest/v1/areas?business_id=eq." + b_, "", kim->erisim).govde).empty());
    EXPECT_TRUE(json::parse(t_.istek("GET", "/rest/v1/business_members?business_id=eq." + b_, "", kim->erisim).govde).empty());
    // The owner's insert into the same table returned 201 before the close, so this refusal is due
    // to the closed state.
    const auto yaz = t_.istek("POST", "/rest/v1/areas", json{{"id", "s2"}, {"business_id", b_}}.dump(), kim->erisim);
    EXPECT_EQ(kod(yaz), "42501");
  }
  // The last argument, false, makes the setting last for the session rather than the transaction,
  // so the next statement on this connection still runs as the owner.
  v.calistir("SELECT set_config('tabvela.uid', $1, false)", {a_.id});
  // PostgreSQL sends a false boolean as "f". Even the owner holds no right in a closed business.
  EXPECT_EQ(v.calistir("SELECT yetkili($1, 'ikram')", {b_}).metin(0, 0), "f");
  EXPECT_EQ(v.calistir("SELECT count(*) FROM islem_log WHERE business_id = $1 AND islem_tipi = 'isletme_kapat'", {b_}).metin(0, 0), "1");
  // The owner's other business is untouched.
  auto ikinci = t_.kaydol("a2@ornek.co", "A2");
  // This account has its own open business. Its 201 beside the 42501 above shows that the block is
  // tied to the closed business and not to the table.
  EXPECT_EQ(t_.istek("POST", "/rest/v1/areas", json{{"id", "s3"}, {"business_id", ikinci.isletme}}.dump(), ikinci.erisim).durum, 201);
}

// One bill, t1, should come back, with totals worked out from its lines and payment. The other two
// bills each have one reason to be left out.
TEST_F(Kullanicilar, OpenBillsSummary) {
  auto& v = t_.yonetici();
  v.calistir("UPDATE business_members SET ad = 'Ayşe' WHERE user_id = $1", {w_.id});
  v.calistir("INSERT INTO musteriler (id, business_id, ad) VALUES ('mu1', $1, 'Kaya')", {b_});
  v.calistir("INSERT INTO tabs (id, business_id, table_id, durum, acan_user, acildi_at, musteri_id) VALUES"
             " ('t1', $1, 'm1', 'acik', $2, '2026-12-15 10:00:00', 'mu1'),"
             " ('t2', $1, 'm2', 'acik', $2, '2026-12-15 11:00:00', NULL),"
             " ('t-kapali', $1, 'm3', 'kapali', $2, '2026-12-15 09:00:00', NULL)", {b_, w_.id});
  // Until this line t2 is an open bill like t1, so its type alone decides that it is left out;
  // t-kapali drops out by its state.
  v.calistir("UPDATE tabs SET tip = 'paket' WHERE id = 't2'");
  // The default profile holds lines until they are sent: only k2 was.
  v.calistir("INSERT INTO order_items (id, business_id, tab_id, durum, birim_fiyat, miktar, ikram, servis_sira, created_at,"
             " gonderildi_at) VALUES"
             " ('k1', $1, 't1', 'yeni', 1500, 2, 0, 1, '2026-12-15 10:05:00', NULL),"
             " ('k2', $1, 't1', 'hazir', 1000, 1, 0, 2, '2026-12-15 10:10:00', '2026-12-15 10:11:00'),"
             " ('k3', $1, 't1', 'iptal', 9900, 1, 0, 3, '2026-12-15 10:20:00', '2026-12-15 10:21:00'),"
             " ('k4', $1, 't1', 'yeni', 700, 1, 1, 0, '2026-12-15 10:15:00', NULL)", {b_});
  v.calistir("INSERT INTO payments (id, business_id, tab_id, tutar) VALUES ('p1', $1, 't1', 2000)", {b_});
  const auto y = rpc(t_, "web_open_tabs", {{"p_business_id", b_}}, w_.erisim);
  ASSERT_EQ(y.durum, 200) << y.govde;
  const auto j = json::parse(y.govde);
  ASSERT_EQ(j.size(), 1u) << "closed bills and other channels are left out";
  const auto& t = j[0];
  EXPECT_EQ(t["id"], "t1");
  EXPECT_EQ(t["acan_ad"], "Ayşe");
  EXPECT_EQ(t["brut"], 4000);  // 2 × 1500 + 1000; cancelled and complimentary lines do not count
  // The payment is reported beside the gross amount and not taken off it: brut stays 4000.
  EXPECT_EQ(t["odenen"], 2000);
  EXPECT_EQ(t["bekleyen_kalem"], 1);
  EXPECT_EQ(t["hazir_kalem"], 1);
  // k1 and k4 have no sending time. The complimentary k4 counts here although it adds nothing to
  // brut.
  EXPECT_EQ(t["gonderilmemis_kalem"], 2);
  // The lines that were not cancelled have courses 1, 2 and 0.
  EXPECT_EQ(t["aktif_sira"], 2);  // the cancelled course 3 does not count
  EXPECT_EQ(t["musteri_ad_g"], "Kaya");
  // This is when k4 was added, later than the sending of k2 at 10:11. The cancelled k3 has times
  // of 10:20 and 10:21, which must not count. Cutting at 19 characters drops any fraction and
  // zone.
  EXPECT_EQ(t["son_hareket_at"].get<std::string>().substr(0, 19), "2026-12-15T10:15:00");
  auto yabanci = t_.kaydol("yabanci@ornek.co", "Y");
  // An outsider gets an empty list rather than an error.
  EXPECT_TRUE(json::parse(rpc(t_, "web_open_tabs", {{"p_business_id", b_}}, yabanci.erisim).govde).empty());
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
