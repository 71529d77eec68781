// The simulated radio in a process of its own, paced at 9600 baud on its own event loop: the
// outside radio that the link benchmark checks its figures against (Link_bench --radio=process).
// It opens its terminal, prints "path DEVICE", and takes commands line by line on its standard
// input, between transfers:
//   memory ADDRESS BYTES  stores the bytes (hex) at the address (hex); answers "ok"
//   clear                 forgets the frames received and the records of its replies; answers "ok"
//   dump                  prints "memory BYTES" (hex), the whole memory
//   lose ADDRESS          loses its reply to the next write to the address (hex); answers "ok"
//   report                prints "frame BYTES" (hex) for every frame received, then
//                         "reply FRAMEBYTES REPLYBYTES ARRIVAL DUE SENT" for every paced reply
//                         (steady-clock ns), then "end"
// It ends when its standard input closes.
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>

#include "radiosim/RadioSim.h"

namespace {

void Say(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Obey(RadioSim& sim, const QByteArray& line) {
    const QList<QByteArray> words = line.simplified().split(' ');
    const QByteArray& command = words.front();
    if (command == "memory" && words.size() == 3) {
        sim.SetMemory(words[1].toInt(nullptr, 16), QByteArray::fromHex(words[2]));
        Say("ok");
    } else if (command == "lose" && words.size() == 2) {
        sim.AddFault(radiosim::FaultRule(radiosim::Fault::Lose, radiosim::Frame::Write)
                         .At(words[1].toInt(nullptr, 16)));
        Say("ok");
    } else if (command == "dump") {
        Say("memory " + sim.Memory().toHex());
    } else if (command == "clear") {
        sim.ClearReceived();
        Say("ok");
    } else if (command == "report") {
        QByteArray out;
        for (const QByteArray& frame : sim.ReceivedBytes()) out += "frame " + frame.toHex() + '\n';
        for (const radiosim::PacedReply& r : sim.PacedReplies())
            out += QByteArray("reply ") + QByteArray::number(r.frameBytes) + ' ' +
                   QByteArray::number(r.replyBytes) + ' ' + QByteArray::number(r.arrival) + ' ' +
                   QByteArray::number(r.due) + ' ' + QByteArray::number(r.sent) + '\n';
        out += "end";
        Say(out);
    } else {
        Say("unknown " + command);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    RadioSim sim;
    if (!sim.Open()) {
        std::fprintf(stderr, "RadioProcess: %s\n", sim.ErrorText().toLocal8Bit().constData());
        return 1;
    }
    sim.SetPaced(true);
    Say("path " + sim.DevicePath().toLocal8Bit());

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[65536];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, n);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (!line.trimmed().isEmpty()) Obey(sim, line);
        }
    });
    return QCoreApplication::exec();
}
