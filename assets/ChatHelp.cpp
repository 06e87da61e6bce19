// The chat-command help that the automation menu shows: one line per command typed into the
// public chat, its form and what it does. n is a number written right after the word.
#include "AssetGen.h"

namespace {

// Adjacent literals join into one string, so an entry ends only at its \n: the weapon entry runs
// over two literals and still shows as one line. Order and wording carry meaning. The k<n> entry
// takes a word containing k that matches no command above it, so a new command with a k belongs
// before it, and hsx and buff refer back to bux for their conditions. With the number attached,
// u120 means 120 px up, while a bare u means 50.
const char* const kHelp =
    "Gõ lệnh vào kênh chat chung; n là số viết liền sau lệnh.\n"
    "u<n>: Khinh công, bay lên n px (không có n: 50).\n"
    "d<n>: Độn thổ, xuống n px (không có n: 50).\n"
    "r<n>: Dịch phải n px (không có n: 50).\n"
    "l<n>: Dịch trái n px (không có n: 50).\n"
    "g: Đi tới mục tiêu đang chọn.\n"
    "npc<n>: Đi tới NPC số n gần nhất.\n"
    "gm<n>: Đi tới map n.\n"
    "nm<n>: Đi qua cửa thứ n của map.\n"
    "hs: Về trường Morvale.\n"
    "hr: Về trường Veskarra.\n"
    "oz: Về trường Tasvera.\n"
    "kj: Tới làng Dunra.\n"
    "sz: Tới làng Holva.\n"
    "tn: Tới làng Nesk.\n"
    "lc: Tới làng Chài.\n"
    "ck: Tới làng Yelvani.\n"
    "eg: Tới làng Ondrel.\n"
    "os: Tới làng Ildra.\n"
    "ts<n>: Tàn sát quái số n có trong map, không có thì tàn sát tất cả.\n"
    "die: Tự sát.\n"
    "e, pe: Tắt auto.\n"
    "atkiem<n>, attieu<n>, atdao<n>, atkunai<n>, atquat<n>, atcung<n>: Auto nhiệm vụ với vũ khí đó, "
    "dừng ở cấp n (không có n: không dừng).\n"
    "bux: Chỉ buff xa cho nhóm (hệ 6, trong nhóm, không làm trưởng nhóm).\n"
    "hsx: Chỉ hồi sinh xa cho nhóm (như bux).\n"
    "buff: Buff và hồi sinh cả nhóm (như bux).\n"
    "mnv: Đến map nhiệm vụ.\n"
    "mnvp: Đến map nhiệm vụ hằng ngày.\n"
    "mnvtt: Đến map nhiệm vụ tà thú.\n"
    "s<n>: Tốc độ chạy n.\n"
    "rs: Trả lại tốc độ chạy.\n"
    "nv: Bật/tắt danh sách nhân vật trong map.\n"
    "ltd: Tới NPC số 5 và chọn mục 1 của menu.\n"
    "ak: Bật/tắt tự đánh.\n"
    "glv: Bật/tắt giữ level.\n"
    "atc: Bật/tắt auto chat (dòng chữ trong dolvarin.txt).\n"
    "tdm<n>: Độ trễ chuyển map n ms (từ 1).\n"
    "hsl: Bật/tắt hồi sinh bằng lượng.\n"
    "skin: Mượn hình dạng của mục tiêu (chỉ mình thấy).\n"
    "xdh: Bật/tắt xóa địa hình.\n"
    "k<n>: Chuyển sang khu n (từ có chữ k mà không khớp lệnh nào ở trên).\n"
    "cnhat: Bật/tắt hút vật phẩm.\n"
    "cmap: Bật/tắt chuyển map khi hết boss.\n";

// The text is written once, outside any zoom loop, because it does not depend on the zoom. The
// lambda captures nothing: kHelp points to a literal with static storage, so it stays valid
// whenever the lambda runs.
AssetRegistrar chatHelp("hdsd", [](AssetContext& ctx) { ctx.writeText("hdsd", kHelp); });

}  // namespace
