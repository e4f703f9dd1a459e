// A Gomocup engine that misbehaves on request, for the client's tests. It
// plays the first empty point of the board in reading order, and its first
// argument says how it goes wrong:
//   play          behaves (also answers SWAP2BOARD and YXNBEST)
//   crash K       aborts when asked for its move after K moves
//   hang          stops reading and answering at the first think, and
//                 ignores SIGTERM
//   helper-hang   as hang, after starting a helper process that does the
//                 same and naming it in "MESSAGE helper PID"
//   mute-start    never answers START
//   stubborn      plays, but ignores END, the end of its input and SIGTERM
//   error         answers ERROR to a think
//   occupied      answers the point of the last stone
//   off-board     answers 15,0
//   garbage       answers a word
//   flood N       writes N MESSAGE lines before its move (N < 0: without end)
//   slow MS       waits MS milliseconds before each move
//   await-stop    answers a think only when YXSTOP comes
//   refuse-info   plays, but answers every INFO line with an ERROR naming its key
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kSize = 15;

struct Fake {
    std::string mode = "play";
    long argument = 0;
    bool board[kSize][kSize] = {};
    int lastX = -1;
    int lastY = -1;
    long movesGiven = 0;

    void Put(int x, int y) {
        if (x >= 0 && x < kSize && y >= 0 && y < kSize) board[y][x] = true;
        lastX = x;
        lastY = y;
    }

    void Clear() {
        for (auto& row : board) {
            for (bool& cell : row) cell = false;
        }
    }

    // The first empty point in reading order, placed.
    std::string Next() {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (!board[y][x]) {
                    Put(x, y);
                    return std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        return "0,0";
    }

    static void Say(const std::string& line) { std::cout << line << std::endl; }

    // Answers a request for a move as the mode says.
    void Move() {
        if (mode == "crash" && movesGiven >= argument) std::abort();
        if (mode == "helper-hang") {
            const pid_t helper = fork();
            if (helper == 0) {
                for (;;) pause();
            }
            Say("MESSAGE helper " + std::to_string(helper));
        }
        if (mode == "hang" || mode == "helper-hang") {
            for (;;) pause();
        }
        if (mode == "error") return Say("ERROR the fake cannot think");
        if (mode == "occupied") return Say(std::to_string(lastX) + "," + std::to_string(lastY));
        if (mode == "off-board") return Say("15,0");
        if (mode == "garbage") return Say("pass");
        if (mode == "flood") {
            for (long i = 0; argument < 0 || i < argument; ++i) {
                Say("MESSAGE depth " + std::to_string(i % 30) + " score 1 line 7,7");
            }
        }
        if (mode == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(argument));
        if (mode == "await-stop") {
            std::string line;
            while (std::getline(std::cin, line) && line.rfind("YXSTOP", 0) != 0) {
            }
        }
        ++movesGiven;
        Say("MESSAGE Depth 3-5 | Eval 12 | Node 2K");
        Say(Next());
    }

    // Reads "x,y[,who]" lines up to DONE onto an empty board.
    std::vector<std::string> ReadStones() {
        Clear();
        std::vector<std::string> stones;
        std::string line;
        while (std::getline(std::cin, line) && line.rfind("DONE", 0) != 0) {
            int x = -1;
            int y = -1;
            if (std::sscanf(line.c_str(), "%d,%d", &x, &y) == 2) Put(x, y);
            stones.push_back(line);
        }
        return stones;
    }
};

}  // namespace

int main(int argc, char** argv) {
    Fake fake;
    if (argc > 1) fake.mode = argv[1];
    if (argc > 2) fake.argument = std::strtol(argv[2], nullptr, 10);
    if (fake.mode == "hang" || fake.mode == "helper-hang" || fake.mode == "stubborn") {
        signal(SIGTERM, SIG_IGN);
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string command = line.substr(0, line.find(' '));
        const std::string rest =
            line.size() > command.size() ? line.substr(command.size() + 1) : "";
        if (command == "INFO" && fake.mode == "refuse-info") {
            std::string key = rest.substr(0, rest.find(' '));
            for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            Fake::Say("ERROR Unknown command: " + key);
        } else if (command == "START") {
            if (fake.mode != "mute-start") Fake::Say("OK");
        } else if (command == "ABOUT") {
            Fake::Say("name=\"fake\", version=\"1\"");
        } else if (command == "BEGIN") {
            fake.Clear();
            fake.Move();
        } else if (command == "TURN") {
            int x = -1;
            int y = -1;
            std::sscanf(rest.c_str(), "%d,%d", &x, &y);
            fake.Put(x, y);
            fake.Move();
        } else if (command == "BOARD") {
            fake.ReadStones();
            fake.Move();
        } else if (command == "YXBOARD") {
            fake.ReadStones();
        } else if (command == "TAKEBACK") {
            Fake::Say("OK");
        } else if (command == "SWAP2BOARD") {
            const std::size_t stones = fake.ReadStones().size();
            if (stones == 0) {
                const std::string a = fake.Next();
                const std::string b = fake.Next();
                Fake::Say(a + " " + b + " " + fake.Next());
            } else if (stones == 3) {
                Fake::Say("SWAP");
            } else {
                Fake::Say(fake.Next());
            }
        } else if (command == "YXNBEST") {
            Fake::Say("MESSAGE Eval 30 | Bestline A1 B1");
            Fake::Say("MESSAGE Eval 20 | Bestline C1 D1");
            fake.Move();
        } else if (command == "END" && fake.mode != "stubborn") {
            return 0;
        }
    }
    if (fake.mode == "stubborn") {
        for (;;) pause();  // not even the end of its input ends it
    }
    return 0;
}
