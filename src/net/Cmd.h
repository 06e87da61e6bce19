#pragma once
#include "framework/Types.h"

// The command codes shared by the request sender and the dispatcher. Codes -30, -29 and -28 are
// envelopes whose first payload byte is a sub-command; each envelope has a vocabulary of its
// own (GeneralSub, AccountSub, CharSub), so a sub-command of one cannot stand for another's.
struct Cmd {
    // Framing.
    static constexpr sbyte LONG_MESSAGE = -32;  // incoming only: real command and 4-byte length follow
    static constexpr sbyte CHAR_SUB = -30;
    static constexpr sbyte ACCOUNT_SUB = -29;
    static constexpr sbyte GENERAL_SUB = -28;
    static constexpr sbyte GET_SESSION_KEY = -27;

    // Commands without envelope.
    static constexpr sbyte CHAT_PUBLIC = -23;
    static constexpr sbyte CHAT_PRIVATE = -22;
    static constexpr sbyte CHAT_GLOBAL = -21;
    static constexpr sbyte CHAT_PARTY = -20;
    static constexpr sbyte CHAT_CLAN = -19;
    static constexpr sbyte MAP_CHANGE = -17;
    static constexpr sbyte ITEM_PICK = -14;
    static constexpr sbyte ITEM_DROP = -12;
    static constexpr sbyte REVIVE_HERE = -10;
    static constexpr sbyte RETURN_HOME = -9;
    static constexpr sbyte PLAYER_MOVE = 1;
    static constexpr sbyte ATTACK_FOCUS_MOB = 4;
    static constexpr sbyte ITEM_USE = 11;
    static constexpr sbyte TRAVEL_BY_ITEM = 12;
    static constexpr sbyte ITEM_BUY = 13;
    static constexpr sbyte ITEM_SELL = 14;
    static constexpr sbyte ITEM_BODY_TO_BAG = 15;
    static constexpr sbyte ITEM_BOX_TO_BAG = 16;
    static constexpr sbyte ITEM_BAG_TO_BOX = 17;
    static constexpr sbyte REFINE_STONES = 19;
    static constexpr sbyte REFINE_STONES_ANY_COIN = 20;
    static constexpr sbyte ITEM_UPGRADE = 21;
    static constexpr sbyte ITEM_SPLIT = 22;
    static constexpr sbyte PARTY_JOIN_REQUEST = 23;
    static constexpr sbyte PARTY_JOIN_ACCEPT = 24;
    static constexpr sbyte CHARS_IN_VIEW = 25;
    static constexpr sbyte CHANGE_ZONE = 28;
    static constexpr sbyte NPC_MENU_ACTION = 29;
    static constexpr sbyte SERVER_MENU = 34;
    static constexpr sbyte ZONE_LIST = 36;
    static constexpr sbyte OPEN_NPC_MENU = 40;
    static constexpr sbyte SKILL_SELECT = 41;
    static constexpr sbyte ITEM_INFO = 42;
    static constexpr sbyte TRADE_INVITE = 43;
    static constexpr sbyte TRADE_ACCEPT = 44;
    static constexpr sbyte TRADE_OFFER = 45;
    static constexpr sbyte TRADE_DONE = 46;
    static constexpr sbyte NPC_MENU_CONFIRM = 47;
    static constexpr sbyte REFUSE_REQUEST = 56;
    static constexpr sbyte TRADE_CANCEL = 57;
    static constexpr sbyte FRIEND_ADD = 59;
    static constexpr sbyte ATTACK_MOB = 60;
    static constexpr sbyte ATTACK_CHAR = 61;
    static constexpr sbyte DUEL_INVITE = 65;
    static constexpr sbyte DUEL_ACCEPT = 66;
    static constexpr sbyte VENDETTA = 68;
    static constexpr sbyte ATTACK_FOCUS_CHAR = 73;
    static constexpr sbyte SELF_SKILL = 74;
    static constexpr sbyte PARTY_INVITE = 79;
    static constexpr sbyte PARTY_ACCEPT = 80;
    static constexpr sbyte PARTY_REFUSE = 81;
    static constexpr sbyte PARTY_LEAVE = 83;
    static constexpr sbyte INPUT_TEXT = 92;
    static constexpr sbyte PLAYER_INFO = 93;
    static constexpr sbyte PLAYER_ITEM_INFO = 94;
    static constexpr sbyte ARENA_CHALLENGE = 99;
    static constexpr sbyte DUN_LIST = 100;
    static constexpr sbyte SELL_AT_PRICE = 102;
    static constexpr sbyte PRICE_ITEM_INFO = 104;
    static constexpr sbyte STALL_BUY = 105;
    static constexpr sbyte CLAN_CHALLENGE = 106;
    static constexpr sbyte SERVER_QUESTION = 107;
    static constexpr sbyte ITEM_MON_TO_BAG = 108;
    static constexpr sbyte ESSENCE_UPGRADE = 110;
    static constexpr sbyte EQUIP_ENHANCE = 111;
    static constexpr sbyte EQUIP_TRANSFER = 112;
    static constexpr sbyte CANDY = 113;
    static constexpr sbyte PART_IMAGE = 117;
    static constexpr sbyte REGISTER = 118;
    static constexpr sbyte AUTO_TARGET = 119;
    static constexpr sbyte RANKING = 121;
    static constexpr sbyte AUTO_EFFECT = 122;  // incoming only without envelope
    static constexpr sbyte IDENTITY_FORM = 123;
    static constexpr sbyte GEM_OPERATION = 124;
    static constexpr sbyte EFFECT_DATA = 125;
    static constexpr sbyte DELIVER_ITEMS = 126;

    // Commands the dispatcher handles, named after what the server sends with them. A code the
    // client also sends (117, 118) carries something else in each direction, so its two names
    // differ. The envelopes -30, -29 and -28 are the framing codes above.
    struct In {
        static constexpr sbyte MESSAGE_BOX = -26;
        static constexpr sbyte MAP_DECORATIONS = 117;  // or, with a first byte of -1, character extras
        static constexpr sbyte ACCOUNT_RECORD = 118;
        // Server notices; the chat lines of the five channels come under the codes the client
        // sends them with (CHAT_PUBLIC .. CHAT_CLAN).
        static constexpr sbyte SERVER_NOTICE = -25;
        static constexpr sbyte PERSONAL_NOTICE = -24;
        // Ground items.
        static constexpr sbyte ITEM_REMOVED = -15;
        static constexpr sbyte ITEM_PICKED_UP = -14;  // by the own character
        static constexpr sbyte ITEM_PICKED_BY_OTHER = -13;
        static constexpr sbyte ITEM_DROPPED = -12;  // from the own bag
        static constexpr sbyte ITEM_DROPPED_BY_OTHER = -6;
        static constexpr sbyte ITEM_WITH_PICTURE = 6;
        // Monster combat.
        static constexpr sbyte MOB_RESPAWN = -5;
        static constexpr sbyte MOB_DIES = -4;
        static constexpr sbyte MOB_ATTACKS_ME = -3;
        static constexpr sbyte MOB_ATTACKS_CHAR = -2;
        static constexpr sbyte MOB_HIT = -1;
        // ---- account records
        static constexpr sbyte REGISTER_AND_MARQUEE = 123;  // the registration and marquee switches
        // ---- entering and leaving a map
        static constexpr sbyte MAP_ENTRY = -18;  // the map's identity, then its contents
        static constexpr sbyte MAP_LEAVE = -16;
        // The own bag; the answers to the item requests (use, sell, the moves between body, box
        // and bag, refining, upgrading, splitting, the gem operations) come under the request's code.
        static constexpr sbyte BAG_STACK_COUNT = 7;
        static constexpr sbyte BAG_ITEM_ADDED = 8;
        static constexpr sbyte BAG_STACK_GROWN = 9;
        static constexpr sbyte BAG_ITEM_GONE = 10;
        static constexpr sbyte BAG_STACK_USED = 18;
        // ---- combat, monster flags and character state; the answers to 60 (ATTACK_MOB), 61
        // (ATTACK_CHAR), 108 (ITEM_MON_TO_BAG) and 119 (AUTO_TARGET) carry other things than
        // the requests, so they are named here.
        static constexpr sbyte MOB_HP = 51;
        static constexpr sbyte OWN_POSITION = 52;
        static constexpr sbyte SKILL_ON_MOBS = 60;  // another character's cast at monsters
        static constexpr sbyte SKILL_ON_CHARS = 61;  // and at characters
        static constexpr sbyte HP_MP = 62;
        static constexpr sbyte TELEPORT = 64;
        static constexpr sbyte EXP_EXTRA_SPENT = 71;
        static constexpr sbyte OWN_DEATH = 72;
        static constexpr sbyte DUMMY_PLACED = 75;
        static constexpr sbyte MOB_ATTACKS_DUMMY = 76;
        static constexpr sbyte DUMMY_REMOVED = 77;
        static constexpr sbyte MOB_DROP = 78;
        static constexpr sbyte MOB_DISABLE = 85;
        static constexpr sbyte MOB_DONT_MOVE = 86;
        static constexpr sbyte PET_ATTACK = 87;
        static constexpr sbyte CHAR_REVIVAL = 88;
        static constexpr sbyte MOB_FIRE = 89;
        static constexpr sbyte MOB_ICE = 90;
        static constexpr sbyte MOB_WIND = 91;
        static constexpr sbyte COINS = 95;
        static constexpr sbyte MOUNT_TO_BAG = 108;
        static constexpr sbyte UNUSED_BYTE = 114;
        static constexpr sbyte JUMP_OR_ZONE = 119;  // a character's jump, or the auto-fight zone
        // ---- character information, map decorations, monsters and effects
        static constexpr sbyte CHAR_INFO = 93;  // the answer to PLAYER_INFO
        static constexpr sbyte EXTRA_INFO = 101;
        static constexpr sbyte CHAR_REFRESH = 116;
        static constexpr sbyte MAP_OBJECTS = 122;  // monsters and map effects, by a kind byte
        static constexpr sbyte SKILL_EFFECTS = 125;  // skill-effect animations and their data
        // ---- item lists, server-opened panels, NPC talk, menus and dialogs; the item details,
        // the zone list, the NPC menu, the text input and the question come under the request's
        // code (ITEM_INFO, PLAYER_ITEM_INFO, PRICE_ITEM_INFO, ZONE_LIST, OPEN_NPC_MENU, INPUT_TEXT,
        // SERVER_QUESTION), as do the join request (PARTY_JOIN_REQUEST), the server menu
        // (SERVER_MENU) and the stand's acceptance (SELL_AT_PRICE).
        static constexpr sbyte OPEN_PANEL = 30;
        static constexpr sbyte BOX_CONTENTS = 31;
        static constexpr sbyte LIST_CONTENTS = 33;
        static constexpr sbyte NPC_SAYS = 38;
        static constexpr sbyte NPC_ASKS = 39;
        static constexpr sbyte INFO_OR_INVITE = 53;
        static constexpr sbyte DOWNLOAD_OFFER = 54;
        static constexpr sbyte SMS_OFFER = 55;
        static constexpr sbyte CLOSE_ALL = 57;
        static constexpr sbyte SERVER_CHOICES = 63;
        static constexpr sbyte STAND_LIST = 103;
        static constexpr sbyte NPC_SUB_MENUS = 109;
        static constexpr sbyte BAG_ITEM_UPGRADED = 112;
        static constexpr sbyte CLOSE_DIALOG = 126;
        // ---- other characters in the map
        static constexpr sbyte CHAR_DIES = 0;
        static constexpr sbyte CHAR_MOVES = 1;
        static constexpr sbyte CHAR_LEAVES = 2;
        static constexpr sbyte CHAR_ENTERS = 3;
        static constexpr sbyte CHAR_CASTS = 4;  // a skill at monsters and characters
        static constexpr sbyte CHAR_POSITIONS = 25;
        static constexpr sbyte CHAR_TELEPORTS_TO_MOB = 27;
        // ---- own money, experience, death and revival
        static constexpr sbyte ME_DIES = -11;
        static constexpr sbyte ME_REVIVED = -10;
        static constexpr sbyte YEN_GAINED = -8;
        static constexpr sbyte YEN_TO_XU = -7;
        static constexpr sbyte EXP_GAINED = 5;
        static constexpr sbyte MONEY_TOTALS = 13;
        static constexpr sbyte UNUSED_SHORTS = 26;  // two unsigned shorts kept nowhere
        // ---- trade, party, friends, duels and challenge lists
        static constexpr sbyte TRADE_OPENED = 37;
        static constexpr sbyte TRADE_INVITATION = 43;
        static constexpr sbyte TRADE_PARTNER_OFFER = 45;
        static constexpr sbyte TRADE_PARTNER_ACCEPTED = 46;
        static constexpr sbyte TRADE_FINISHED = 58;
        static constexpr sbyte FRIEND_REQUEST = 59;  // another player added the own character
        static constexpr sbyte DUEL_INVITATION = 65;
        static constexpr sbyte DUEL_STARTS = 66;
        static constexpr sbyte DUEL_ENDS = 67;
        static constexpr sbyte ATTACKED = 68;           // another character attacks the own one
        static constexpr sbyte OWN_ATTACK_TARGET = 69;  // the character the own one attacks
        static constexpr sbyte ATTACK_OVER = 70;
        static constexpr sbyte PARTY_INVITATION = 79;
        static constexpr sbyte PARTY_LIST = 82;
        static constexpr sbyte PARTY_CLEARED = 83;
        static constexpr sbyte FRIEND_RESULT = 84;
        static constexpr sbyte ARENA_CHALLENGE = 99;
        static constexpr sbyte ARENA_LIST = 100;
        static constexpr sbyte CLAN_CHALLENGE = 106;
        static constexpr sbyte CHALLENGE_RANKING = 121;
        // ---- quests
        static constexpr sbyte MAIN_QUEST = 47;
        static constexpr sbyte QUEST_NEXT_STEP = 48;
        static constexpr sbyte QUEST_FINISHED = 49;
        static constexpr sbyte QUEST_PROGRESS = 50;
        static constexpr sbyte TASK_ORDER_ADDED = 96;
        static constexpr sbyte TASK_ORDER_PROGRESS = 97;
        static constexpr sbyte TASK_ORDER_REMOVED = 98;
    };

    // Sub-commands under GENERAL_SUB (-28).
    enum class GeneralSub : sbyte {
        SELECT_CHAR = -126,  // incoming: the characters of the account
        CREATE_CHAR = -125,
        DATA_VERSIONS = -123,  // incoming only
        UPDATE_DATA = -122,
        UPDATE_MAP = -121,
        UPDATE_SKILL = -120,
        UPDATE_ITEM = -119,
        REQUEST_ICON = -115,
        CLAN_STATISTIC = -114,
        REQUEST_CLAN_INFO = -113,
        CLAN_MEMBERS = -112,
        CLAN_WAREHOUSE = -111,
        MAP_FROM_SERVER = -109,
        REQUEST_MOB_IMAGE = -108,
        PROTECT_CODE_SET = -105,
        PROTECT_CODE_CHANGE = -104,
        PROTECT_CODE_ENTER = -103,
        PROTECT_CANCEL = -102,
        DATA_LOADED = -101,
        TOP_UP_CARD = -99,
        RENAME_CHAR = -97,
        CLAN_NOTICE = -95,
        CLAN_SET_ROLE = -94,
        CLAN_EXPEL = -93,
        CLAN_LEAVE = -92,
        CLAN_UPGRADE = -91,
        CLAN_CONTRIBUTE = -90,
        CLAN_WITHDRAW = -89,
        CONVERT_EQUIPMENT = -88,
        CLAN_TERRITORY_INVITE = -87,
        SPLIT_STACK = -85,
        CAVE_REWARD = -82,
        GET_REWARD = -79,
        CARD_CODE = -78,
        CELL_CHOICE = -72,
        CLAN_WAR_INVITE = -70,
        CLAN_WAR_INVITE_ALL = -69,
        CLAN_WAR_ACCEPT = -68,
        CLAN_UNLOCK = -62,
        CLAN_ITEM_GIVE = -61,
        CLAN_ITEM_USE = -60,
        LOCATION = -59,
        AUTO_EFFECT = 122,
        // Incoming only, without a name of the protocol's own.
        PK_POINT = -117,
        XU_AND_CLAN_BUDGET = -116,
        NOTHING_110 = -110,
        NOTHING_107 = -107,
        ACCOUNT_PROTECTION = -106,
        QUEST_FINISHED = -98,
        CLAN_FOUNDED = -96,
        TICKER_LINE = -86,
        UNUSED_SHORT = -84,
        EVALUATION = -83,
        POINT_TOTAL = -81,
        RESULT_TEXT = -80,
        BACKGROUND = -77,
        SOUL_FROM_MOB = -67,
        SOUL_AT_CHAR = -66,
    };

    // Sub-commands under ACCOUNT_SUB (-29).
    enum class AccountSub : sbyte {
        LOGIN = -127,
        CLIENT_INFO = -125,
        SMS_INFO = -124,  // incoming only: a number and a text to send it
        FORGOT_PASSWORD = -122,
        RECOVER_ACCOUNT = -121,
        CLEAR_GAME_DATA = 2,  // incoming only
    };

    // Sub-commands under CHAR_SUB (-30).
    enum class CharSub : sbyte {
        ME_LOAD_SKILL = -125,  // incoming only
        ADD_POINT = -109,
        ADD_SKILL_POINT = -108,
        BAG_SORT = -107,
        BOX_SORT = -106,
        STORE_COINS = -105,
        WITHDRAW_COINS = -104,
        OPEN_PANEL = -103,
        PK_MODE = -93,
        PARTY_CREATE = -88,
        PARTY_LEADER = -87,
        PARTY_KICK = -86,
        FRIEND_LIST = -85,
        ENEMY_LIST = -84,
        FRIEND_REMOVE = -83,
        REVIVE_CHAR = -79,
        PARTY_FINDER = -77,
        PARTY_LOCK = -76,
        WORLD_MAP_TARGET = -70,
        SAVE_RECORD = -67,
        LOAD_RECORD = -65,
        CLAN_INVITE = -63,
        CLAN_INVITE_ACCEPT = -62,
        CLAN_JOIN_REQUEST = -61,
        CLAN_JOIN_ACCEPT = -60,
        // ---- own numbers, own skills and other characters' looks (incoming only)
        CHAR_HP_LEVEL = -128,
        ME_CLASS_RESET = -126,
        ME_EXP_POINTS = -124,
        ME_MONEY_HP_MP = -123,
        ME_HP = -122,
        ME_MP = -121,
        CHAR_INFO = -120,
        CHAR_HP = -119,
        CHAR_WEAPON = -117,
        CHAR_BODY = -116,
        CHAR_LEG = -113,
        CHAR_REGEN = -112,
        CHAR_HP_ONLY = -111,
        CHAR_REVIVE = -110,
        SKILL_LEARNT = -102,
        CHAR_PK_TYPE = -92,
        BAG_EXPANDED = -91,
        ME_PK_POINT = -81,
        BODY_SLOT_EMPTIED = -80,
        BOX_SLOT_EMPTIED = -75,
        ME_LUONG = -72,
        LUONG_RECEIVED = -71,
        ME_PET = -69,
        CHAR_PET = -68,
        CHAR_HEAD = -64,
        CHAR_HP_MAX = -59,
        CHAR_HP_EXTRA = -56,
        CHAR_ACCESSORY = -55,
        CHAR_MOUNTS = -54,
        // ---- timed effects, server effects, social lists and NPC status (incoming only)
        ME_EFFECT_ADD = -101,
        ME_EFFECT_RENEW = -100,
        ME_EFFECT_REMOVE = -99,
        CHAR_EFFECT_ADD = -98,
        CHAR_EFFECT_RENEW = -97,
        CHAR_EFFECT_REMOVE = -96,
        COUNTDOWN = -95,
        NPC_STATUS = -94,
        ESCORT_FAILED = -90,
        LOADING_NOTICE = -89,
        ENEMY_REMOVE = -82,
        ME_SERVER_EFFECT = -78,
        WAIT_TEXT = -74,
        MOB_SERVER_EFFECT = -73,
        FLASH_WITH_EFFECT = -58,
        FLASH = -57,
        // ---- the own character's information (incoming only)
        ME_LOAD_INFO = -127,
        ME_REFRESH_INFO = 115,
    };
};
