#include <tavorin/filedialog/folder/KFolderModel.h>

using tavorin::filedialog::Location;

KFolderModel::KFolderModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

KFolderModel::~KFolderModel() = default;

void KFolderModel::setLocation(const Location &location)
{
    Q_UNUSED(location)
}

Location KFolderModel::location() const
{
    return {};
}

void KFolderModel::setNameFilters(const QStringList &masks)
{
    Q_UNUSED(masks)
}

QStringList KFolderModel::nameFilters() const
{
    return {};
}

bool KFolderModel::isLoading() const
{
    return false;
}

QString KFolderModel::filePath(const QModelIndex &index) const
{
    Q_UNUSED(index)
    return {};
}

bool KFolderModel::isFolder(const QModelIndex &index) const
{
    Q_UNUSED(index)
    return false;
}

QModelIndex KFolderModel::indexOf(const QString &name) const
{
    Q_UNUSED(name)
    return {};
}

QModelIndex KFolderModel::makeFolder(QString *error)
{
    Q_UNUSED(error)
    return {};
}

QModelIndex KFolderModel::index(int row, int column, const QModelIndex &parent) const
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    Q_UNUSED(parent)
    return {};
}

QModelIndex KFolderModel::parent(const QModelIndex &child) const
{
    Q_UNUSED(child)
    return {};
}

int KFolderModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

int KFolderModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant KFolderModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return {};
}

QVariant KFolderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return QAbstractItemModel::headerData(section, orientation, role);
}

Qt::ItemFlags KFolderModel::flags(const QModelIndex &index) const
{
    return QAbstractItemModel::flags(index);
}

bool KFolderModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Q_UNUSED(index)
    Q_UNUSED(value)
    Q_UNUSED(role)
    return false;
}

void KFolderModel::sort(int column, Qt::SortOrder order)
{
    Q_UNUSED(column)
    Q_UNUSED(order)
}
