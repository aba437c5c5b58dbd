#include "TestData.h"

namespace tavorin::test {

namespace {

QString fixturePath(const std::string &name, int version)
{
    return buildPath(QStringLiteral("tests/pluginpkg/patch/ensemble/fixtures/%1-v%2.bin")
                         .arg(QString::fromStdString(name), QString::number(version)));
}

} // namespace

ByteVector fromHex(const std::string &hex)
{
    return toVector(asBytes(QByteArray::fromHex(QByteArray::fromStdString(hex))));
}

std::string toHex(Bytes bytes)
{
    return toByteArray(bytes).toHex(' ').toUpper().toStdString();
}

ByteVector toVector(Bytes bytes)
{
    return {bytes.begin(), bytes.end()};
}

QByteArray toByteArray(Bytes bytes)
{
    return {asChars(bytes).data(), int(bytes.size())};
}

ByteVector operator+(ByteVector front, const ByteVector &back)
{
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

ByteVector streamSetOf(const std::vector<std::string> &hexStreams)
{
    ByteVector header = fromHex("EA 9A CA 09");
    header.push_back(std::uint8_t(hexStreams.size()));
    std::string body;
    for (const std::string &stream : hexStreams) {
        header.push_back(std::uint8_t(fromHex(stream).size()));
        body += stream;
    }
    return header + fromHex(body);
}

ByteVector Fixture::load(int version) const
{
    return toVector(asBytes(readFile(fixturePath(name, version))));
}

int Fixture::relocationCount(int version) const
{
    return readFile(fixturePath(name, version) + ".relocations").count(relocationType);
}

std::vector<Fixture> fixtures()
{
    return {{"pe32", "HIGHLOW"},
            {"pe32plus", "DIR64"},
            {"elfx86", "R_386_RELATIVE"},
            {"elfarm", "R_ARM_RELATIVE"},
            {"elfthumb", "R_ARM_RELATIVE"}};
}

} // namespace tavorin::test
