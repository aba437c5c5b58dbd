# The demo's script plug-in: counts the primes below the limit that its host gives, a block of numbers at a time, and
# tells the host how far it has come after each block. Its last call tells the host what ended it.
BLOCK = 10_000

def prime?(number, primes)
  root = Integer.sqrt(number)
  primes.each do |prime|
    return true if prime > root
    return false if (number % prime).zero?
  end
  true
end

limit = Tav.call('demo', 'limit')
primes = []
begin
  (2...limit).step(BLOCK) do |start|
    ending = [start + BLOCK, limit].min
    (start...ending).each { |number| primes << number if prime?(number, primes) }
    Tav.call('demo', 'progress', ending.fdiv(limit))
  end
  Tav.call('demo', 'counted', primes.size)
ensure
  Tav.call('demo', 'ended', $!&.class&.name)
end
