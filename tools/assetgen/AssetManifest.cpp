/*
 * Builds the asset list in memory by passing one vector through a series of group functions, each
 * of which appends its entries. Small helpers expand a stem or a prefix into several picture
 * paths, while fonts, texts and sounds are pushed directly with their own kind. The list is built
 * on the first call of entries() and shared from then on, and find() searches that same list.
 * Paths are plain string concatenations, so a changed stem, separator or loop bound changes which
 * files are listed.
 */
#include "tools/assetgen/AssetManifest.h"

#include <string>

namespace assetgen {
namespace {

using List = std::vector<AssetEntry>;

void pic(List& l, const std::string& path, int w, int h) {
    l.push_back({path, AssetKind::Picture, w, h});
}

// A button picture and its pressed twin ("name.png" and "name_prs.png").
void button(List& l, const std::string& stem, int w, int h) {
    // The stem carries no extension: "titlepage/btn_tap" becomes "titlepage/btn_tap.png" and
    // "titlepage/btn_tap_prs.png". Both get the same size, so a press doesn't change the button's
    // extent.
    pic(l, stem + ".png", w, h);
    pic(l, stem + "_prs.png", w, h);
}

// Numbered frames "prefix1.png" .. "prefixN.png".
void frames(List& l, const std::string& prefix, int count, int w, int h) {
    // Numbers start at 1, include count and have no leading zeros, so 15 beam frames run from
    // "img_beam1.png" to "img_beam15.png". A count of 0 adds nothing.
    for (int i = 1; i <= count; ++i) pic(l, prefix + std::to_string(i) + ".png", w, h);
}

void addTitle(List& l) {
    button(l, "titlepage/btn_tap", 560, 190);
    button(l, "titlepage/btn_play", 520, 200);
    for (const char* b : {"rate", "like", "share", "achievement", "ranking"}) {
        button(l, std::string("titlepage/btn_") + b, 170, 170);
    }
    // Twice 621 x 1104 is 1242 x 2208, the whole design screen.
    pic(l, "titlepage/img_title_bg.png", 621, 1104);  // drawn at scale 2
    pic(l, "titlepage/img_castle.png", 520, 760);
    pic(l, "titlepage/img_tower.png", 1242, 1000);     // the tower and the mist across the screen
    pic(l, "titlepage/img_tree.png", 1242, 962);       // 2208 - 1246: the screen top
    pic(l, "titlepage/img_ending_bg.png", 1242, 962);  // replaces the tree after a run
    pic(l, "titlepage/img_cryptalenterance.png", 1242, 640);
    // The width matches the distance: with its left edge at -300, a picture 300 wide ends at 0,
    // just outside the screen. The horse below follows the same rule with 352, so a wider picture
    // needs a longer way off.
    frames(l, "titlepage/img_dragon", 4, 300, 200);  // flies off to x = -300
    frames(l, "titlepage/img_horse", 3, 352, 260);   // walks off to x = -352
    pic(l, "titlepage/img_logo.png", 1000, 480);
    pic(l, "titlepage/img_rateus.png", 300, 150);
    frames(l, "titlepage/img_star", 3, 48, 48);
    frames(l, "gamepage/img_fire", 4, 90, 150);
    frames(l, "gamepage/img_cloud", 4, 420, 200);
}

void addHud(List& l) {
    button(l, "gamepage_ui/btn_pause", 130, 130);
    pic(l, "gamepage_ui/img_hpbar.png", 700, 90);
    pic(l, "gamepage_ui/img_hp.png", 676, 62);
    pic(l, "gamepage_ui/img_scroll_skip.png", 460, 110);
    pic(l, "gamepage_ui/img_shadow_buttom.png", 621, 200);  // scale 2
    pic(l, "gamepage_ui/img_shadow_up.png", 621, 200);      // scale 2
    pic(l, "joystick/img_joystick_bg.png", 400, 400);
    for (const char* d :
         {"left", "leftunder", "right", "rightunder", "under", "leftup", "rightup", "up"}) {
        pic(l, std::string("joystick/img_joystick_") + d + ".png", 400, 400);
    }
    // Adds "img_joystick.png" and "img_joystick_prs.png". The second shares its prefix with the
    // direction pictures above, so a direction must not be called "prs".
    button(l, "joystick/img_joystick", 170, 170);
    // Each skill needs four pictures: icon, background, enabled state and glow. The glow is 240
    // against 200, which leaves a rim of 20 pixels on each side when the two are centred on each
    // other.
    for (const char* s : {"attack", "shield", "straight"}) {
        pic(l, std::string("skillui/img_") + s + ".png", 200, 200);
        pic(l, std::string("skillui/img_") + s + "_bg.png", 200, 200);
        pic(l, std::string("skillui/img_enable_") + s + ".png", 200, 200);
        pic(l, std::string("effect/skil_glow/img_") + s + "_glow.png", 240, 240);
    }
    for (const char* s : {"gainhp", "horsecarriage", "wingbooster"}) {
        pic(l, std::string("skillpopup/img_") + s + ".png", 760, 190);
    }
}

void addField(List& l) {
    // The sheet is 914 x 572 pixels. Four rows of 8 hold only 32 frames, so the 33rd needs the
    // fifth row; more than 40 frames would need another row here.
    pic(l, "monster/img_monster.png", 2 + 114 * 8, 2 + 114 * 5);  // 33 frames, 8 a row
    // The numeric keys end in an underscore to keep the kind apart from the frame number: "4_"
    // gives "img_bigmonster4_1.png", while "dragon" gives "img_bigmonsterdragon1.png".
    for (const char* k : {"dragon", "robot", "tree", "4_", "5_", "6_"}) {
        frames(l, std::string("monster/img_bigmonster") + k, 4, 113, 113);
    }
    for (int b = 1; b <= 3; ++b) {
        frames(l, "monster/img_boss" + std::to_string(b) + "_", 2, 560, 360);  // scale 2
    }
    pic(l, "monster/img_boss1_die.png", 560, 360);
    pic(l, "monster/img_boss2_die.png", 560, 360);
    pic(l, "monster/img_bossmonster3.png", 560, 360);
    pic(l, "monster/img_bossmonster4.png", 560, 360);
    frames(l, "character/img_character", 7, 120, 150);
    pic(l, "cryptallight/img_cryptalside1.png", 68, 123);
    pic(l, "cryptallight/img_cryptalside2.png", 68, 123);
    // Four levels, two sides and three frames make 24 pictures, numbered in that order:
    // "img_light4_2_3.png" is level 4, side 2, frame 3.
    for (int level = 1; level <= 4; ++level) {
        for (int side = 1; side <= 2; ++side) {
            frames(
                l,
                "cryptallight/img_light" + std::to_string(level) + "_" + std::to_string(side) + "_",
                3, 200, 240);
        }
    }
    // The boss room's fire cells play frames 3, 4, 5, 4.
    for (int i = 3; i <= 5; ++i) pic(l, "fire/img_fire" + std::to_string(i) + ".png", 112, 130);
}

void addPickups(List& l) {
    frames(l, "jewels/img_jewel", 7, 96, 96);
    frames(l, "jewels/img_sparkle", 3, 24, 24);  // scale 2, tinted
    // Seven glows match the seven jewels above, so the two counts belong together. Centred on a
    // 96-pixel jewel, a 130-pixel glow reaches 17 pixels beyond it on each side.
    frames(l, "effect/glow_effect/img_jewelglow", 7, 130, 130);
    pic(l, "effect/glow_effect/img_boxglow.png", 150, 150);
    pic(l, "item/img_heart.png", 100, 100);
    pic(l, "item/img_box.png", 110, 100);
    pic(l, "horse/img_horse.png", 120, 120);
    pic(l, "horse/img_horseglow.png", 140, 140);
    pic(l, "horse/img_cart.png", 120, 120);
    pic(l, "horse/img_cartglow.png", 140, 140);
}

void addEffects(List& l) {
    frames(l, "attack_effect/img_hit", 3, 100, 100);
    frames(l, "effect/attack_animation/img_attack", 7, 300, 400);
    frames(l, "effect/beam_animation/img_beam", 15, 240, 1240);
    frames(l, "effect/horse_effect/img_horse", 7, 200, 120);
    frames(l, "effect/wingeffect/img_wing", 7, 300, 400);
    frames(l, "effect/img_wing", 4, 260, 150);
    // Listed at the full design size, unlike the 621 x 1104 pictures below, which reach it at
    // scale 2.
    frames(l, "effect/img_boostereffect", 2, 1242, 2208);
    frames(l, "effect/img_dieeffect", 5, 160, 160);
    pic(l, "effect/img_explode.png", 160, 160);
    // Back and bar share the width 104, so a full bar spans its back; the heights 18 and 12 leave
    // 3 pixels above and below when centred.
    pic(l, "effect/img_monsterhp_back.png", 104, 18);
    pic(l, "effect/img_monsterhp.png", 104, 12);
    pic(l, "effect/img_nohp.png", 621, 1104);          // scale 2
    pic(l, "effect/img_shieldeffect.png", 621, 1104);  // scale 2
    pic(l, "effect/img_shield.png", 200, 200);
    pic(l, "effect/img_shieldeffect1.png", 60, 60);
    pic(l, "effect/particle.png", 32, 32);
    for (const char* t : {"stat", "sword", "item"}) {
        pic(l, std::string("effect/inventorytap_glow/img_") + t + "glow.png", 380, 210);
    }
    // Slashes: plain and critical, and one pair of each for the swords above 21.
    for (const char* cri : {"", "cri_"}) {
        // Each stem gives one plain picture and seven numbered ones, so two styles with two
        // slashes each make 32 files. The style goes before "img_", as in
        // "effect/sword_effect/cri_img_2_28.png".
        for (int n = 1; n <= 2; ++n) {
            const std::string stem =
                std::string("effect/sword_effect/") + cri + "img_" + std::to_string(n);
            pic(l, stem + ".png", 200, 120);
            for (int s = 22; s <= 28; ++s)
                pic(l, stem + "_" + std::to_string(s) + ".png", 200, 120);
        }
    }
    frames(l, "boxopen/img_boxopen", 3, 260, 230);
    pic(l, "boxopen/img_whitecircle.png", 40, 40);  // scaled to 100
}

void addInventory(List& l) {
    pic(l, "inventory/img_inventory_bg.png", 1242, 746);
    pic(l, "inventory/img_jewels.png", 1242, 150);
    for (const char* t : {"stat", "sword", "heart"})
        button(l, std::string("inventory/btn_") + t, 330, 170);

    const std::string heart = "inventory/inventory_heart/";
    button(l, heart + "btn_upgrade", 300, 120);
    pic(l, heart + "img_max.png", 300, 120);
    // 170: the level text above (y 943) and the name below (y 698) stay clear of the icon.
    for (const char* i : {"heart", "horse", "wing"}) pic(l, heart + "icon_" + i + ".png", 170, 170);
    pic(l, heart + "img_items_bg.png", 1242, 1169);

    const std::string stat = "inventory/inventory_stat/";
    button(l, stat + "btn_armor", 240, 240);
    button(l, stat + "btn_power", 240, 240);
    for (const char* b : {"straight", "powerarmor", "attack"})
        button(l, stat + "btn_" + b, 220, 220);
    button(l, stat + "btn_upgrade", 300, 120);
    pic(l, stat + "icon_skillupgarde_shield.png", 150, 150);
    pic(l, stat + "icon_skillupgrade_attack.png", 150, 150);
    pic(l, stat + "icon_skillupgrade_straight.png", 150, 150);
    pic(l, stat + "img_skillupgrade_bg.png", 960, 480);
    pic(l, stat + "img_smallbox.png", 680, 650);
    pic(l, stat + "img_stat_bg.png", 1242, 1367);
    frames(l, stat + "img_bigcharacter", 7, 420, 520);

    const std::string sword = "inventory/inventory_sword/";
    button(l, sword + "btn_ad", 220, 200);
    button(l, sword + "btn_collection", 520, 150);
    // On and off are separate pictures added with pic(), so neither has a "_prs" twin.
    pic(l, sword + "btn_usekey_on.png", 460, 150);
    pic(l, sword + "btn_usekey_off.png", 460, 150);
    pic(l, sword + "img_arrow.png", 300, 110);
    pic(l, sword + "img_freekey.png", 200, 80);
    pic(l, sword + "img_freekeyarrow.png", 80, 80);
    pic(l, sword + "img_key.png", 200, 200);
    pic(l, sword + "img_sword_bg.png", 1242, 1366);
    pic(l, sword + "img_treasurebox.png", 260, 230);

    const std::string coll = sword + "collection/";
    button(l, coll + "btn_back", 150, 150);
    button(l, coll + "btn_select", 420, 150);
    // A third state beside the normal and pressed pictures, kept at the same 420 x 150.
    pic(l, coll + "btn_select_off.png", 420, 150);
    pic(l, coll + "img_normalbox.png", 1130, 1330);
    pic(l, coll + "img_uniquebox.png", 1130, 1040);
    pic(l, coll + "img_legendarybox.png", 1130, 470);
    pic(l, coll + "img_superlegendarybox.png", 1130, 1280);
    pic(l, coll + "img_ultimatelegendary.png", 1130, 1000);
}

// Swords grow with their rank: the collection writes the bonus 100, 140, 170 and
// 200 points below a sword's centre for the normal and unique, legendary, super
// legendary and ultimate swords.
void addSwords(List& l) {
    // Numbers 0 to 28 without 15 give 28 pictures. Half of each height stays below the bonus
    // distance for its rank: 95 under 100, 125 under 140, 150 under 170 and 180 under 200. A
    // taller sword could run into the text.
    for (int n = 0; n <= 28; ++n) {
        if (n == 15) continue;  // in no rank
        int w = 90, h = 190;
        // The comma joins both assignments into one statement, so the condition governs the height
        // as well as the width. Sword 23 becomes 110 x 250; numbers up to 21 keep 90 x 190.
        if (n >= 22 && n <= 24) w = 110, h = 250;
        if (n >= 25 && n <= 27) w = 130, h = 300;
        if (n == 28) w = 150, h = 360;
        pic(l, "swordcollection_ui/" + std::to_string(n) + ".png", w, h);
    }
    pic(l, "swordcollection_ui/img_swordquestionmark.png", 100, 140);
}

void addScreens(List& l) {
    const std::string p = "pausepage/";
    for (const char* b : {"back", "home", "tutorial"}) button(l, p + "btn_" + b, 260, 170);
    button(l, p + "btn_credit", 240, 100);
    for (const char* b : {"musicon", "musicoff", "soundon", "soundoff"})
        button(l, p + "btn_" + b, 520, 110);
    pic(l, p + "btn_lefthandon.png", 520, 110);
    pic(l, p + "btn_lefthandoff.png", 520, 110);
    button(l, p + "btn_x", 110, 110);
    pic(l, p + "img_pause.png", 1000, 900);  // bottom at 653: the distance is 631 above it
    pic(l, p + "img_credit.png", 1040, 1200);

    button(l, "tutorial/btn_okay", 300, 130);
    pic(l, "tutorial/img_tutorial1.png", 621, 1104);  // scale 2
    pic(l, "tutorial/img_tutorial2.png", 621, 1104);
    // The space belongs to the file name. find() compares whole strings, so a lookup must contain
    // it too.
    pic(l, "tutorial/img_upgrade 3.png", 1000, 600);
    pic(l, "intro/Default.png", 1242, 2208);

    pic(l, "Crossmarketing/img_close.png", 64, 64);
    pic(l, "Crossmarketing/img_check.png", 64, 64);
    pic(l, "Crossmarketing/img_navigater.png", 28, 28);
}

void addPrivacy(List& l) {
    const std::string u = "UserPrivacy/";
    pic(l, u + "loading.png", 80, 80);
    pic(l, u + "pop_box_round.png", 1000, 40);
    // One row of pixels is enough, because stretching a single row upwards repeats it without
    // distortion. Its width must equal that of the rounded piece, 1000 here, or the panel's sides
    // would show a step. The scroll pieces below pair up in the same way, at 43 and 943.
    pic(l, u + "pop_box_mid.png", 1000, 1);  // stretched by the panel height
    for (const char* b : {"agree", "disagree", "back_gray", "gotit", "okay"}) {
        pic(l, u + "pop_btn_" + b + ".png", 320, 110);
    }
    pic(l, u + "pop_img_50.png", 300, 150);  // scale 2
    pic(l, u + "pop_scroll_round.png", 43, 20);
    pic(l, u + "pop_scroll_mid.png", 43, 1);
    pic(l, u + "pop_scrollbox_round.png", 943, 24);
    pic(l, u + "pop_scrollbox_mid.png", 943, 1);
    // Entries that aren't pictures leave out the size, so width and height stay at their default
    // of 0.
    l.push_back({u + "NotoSans-Bold.ttf", AssetKind::Font});
    l.push_back({u + "NotoSans-Regular.ttf", AssetKind::Font});
    l.push_back({u + "UserPrivacyText.txt", AssetKind::Text});
    l.push_back({"fonts/SadanaSquare.ttf", AssetKind::Font});
}

void addSounds(List& l) {
    // The list a name stands in decides both its extension and its kind, so moving a sound to the
    // other format means moving its name to the other loop.
    for (const char* w :
         {"attack1", "attack2", "boxopen", "getcoin", "getcoin2", "item", "item_horse",
          "skill_guard", "skill_guard_end", "skill_powerattack", "skill_straight"}) {
        l.push_back({std::string("sound/") + w + ".wav", AssetKind::Wav});
    }
    for (const char* m :
         {"bgm", "die", "game_coin", "gotcha_1", "gotcha_2", "item_hart", "pop", "pop2", "wind"}) {
        l.push_back({std::string("sound/") + m + ".mp3", AssetKind::Mp3});
    }
}

// The desktop's options panel.
void addOptions(List& l) {
    const std::string o = "options/";
    button(l, o + "btn_options", 120, 120);
    button(l, o + "btn_minus", 120, 110);
    button(l, o + "btn_plus", 120, 110);
    button(l, o + "btn_value", 420, 100);
    button(l, o + "btn_back", 300, 120);
    pic(l, o + "img_panel.png", 1140, 1960);
}

// The program's icon at the desktop's usual sizes: the window's, and the
// desktop entry's (installed into the hicolor theme).
void addIcons(List& l) {
    // The sizes come from the header's array, so a size added there gets its entry here without
    // further change, for example 48 gives "icons/cryptal_48.png" at 48 x 48.
    for (int size : kIconSizes) {
        pic(l, "icons/cryptal_" + std::to_string(size) + ".png", size, size);
    }
}

// A new group has to be called here to reach the list. The order of the calls is the order in
// which entries() presents the files.
List build() {
    List l;
    addTitle(l);
    addHud(l);
    addField(l);
    addPickups(l);
    addEffects(l);
    addInventory(l);
    addSwords(l);
    addScreens(l);
    addPrivacy(l);
    addSounds(l);
    addOptions(l);
    addIcons(l);
    return l;
}

}  // namespace

const std::vector<AssetEntry>& AssetManifest::entries() {
    // A local static is initialised once, even when several threads call at the same time. The
    // list is const and never grows, so references and the pointers returned by find() stay valid
    // until static objects are destroyed at exit.
    static const List list = build();
    return list;
}

const AssetEntry* AssetManifest::find(const std::string& path) {
    // A linear search for the exact path, folder and extension included, with case mattering. If a
    // path were listed twice, the earlier entry would be returned.
    for (const AssetEntry& e : entries()) {
        if (e.path == path) return &e;
    }
    return nullptr;
}

}  // namespace assetgen
